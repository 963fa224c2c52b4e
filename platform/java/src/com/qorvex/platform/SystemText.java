package com.qorvex.platform;

import com.qorvex.host.Host;

/** The words that a phone's system would supply: Korean on a Korean device, otherwise English. */
public enum SystemText {
    APP_NAME("Ladder Game", "사다리 타기"),
    OK("OK", "확인"),
    CLOSE("Close", "닫기"),
    CANCEL("Cancel", "취소"),
    CONTINUE("Continue", "계속"),
    LOCAL_ACCOUNT("Local account", "로컬 계정"),
    LOCAL_ACCOUNT_NOTICE("You will be signed in to an account that exists only on this computer. Nothing is sent anywhere.",
            "이 컴퓨터에만 있는 계정으로 로그인합니다. 어떤 정보도 외부로 전송되지 않습니다."),
    VERIFICATION_CODE("No text message is sent.\nYour verification code is:", "문자 메시지는 전송되지 않습니다.\n인증 번호:"),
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
