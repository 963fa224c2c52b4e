package com.qorvex.platform;

import com.qorvex.host.Host;

/** The words that a phone's system would supply: Korean on a Korean device, otherwise English. */
public enum SystemText {
    APP_NAME("Ladder Game", "사다리 타기"),
    OK("OK", "확인"),
    CLOSE("Close", "닫기"),
    SHARE("Share", "공유"),
    SEND_BY_MAIL("Send by mail", "메일로 보내기");

    private final String english;
    private final String korean;

    SystemText(String english, String korean) {
        this.english = english;
        this.korean = korean;
    }

    public String text() {
        return Host.language().equals("ko") ? korean : english;
    }
}
