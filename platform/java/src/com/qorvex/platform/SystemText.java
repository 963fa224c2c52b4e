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
    SERVER_ACCOUNT("Community account", "커뮤니티 계정"),
    SERVER_ACCOUNT_NOTICE("Enter your name and password on the community server. Where the server takes sign-ups, a new"
            + " name makes a new account.",
            "커뮤니티 서버의 이름과 비밀번호를 입력해 주세요.\n서버가 가입을 받는 경우 새 이름으로 새 계정이 만들어집니다."),
    SERVER_ACCOUNT_NO_SIGN_UPS("This community server makes no new accounts. Enter the name and password that its"
            + " administrator gave you.",
            "이 커뮤니티 서버는 새 계정을 만들지 않습니다.\n관리자에게 받은 이름과 비밀번호를 입력해 주세요."),
    SERVER_ACCOUNT_NOT_MADE("The community server did not take that name and password, and it makes no new accounts."
            + " Ask its administrator for one.",
            "커뮤니티 서버가 그 이름과 비밀번호를 받지 않았고, 새 계정도 만들지 않습니다.\n관리자에게 계정을 요청해 주세요."),
    SERVER_ACCOUNT_REJECTED("The community server did not let that name and password in. Check them, and try again.",
            "커뮤니티 서버가 그 이름과 비밀번호를 받지 않았습니다.\n확인하고 다시 시도해 주세요."),
    SERVER_ACCOUNT_FAILED("Could not sign in to the community server: it could not be reached, or did not answer. Try"
            + " again later.",
            "커뮤니티 서버에 로그인하지 못했습니다. 서버에 연결할 수 없거나 서버가 응답하지 않았습니다.\n나중에 다시 시도해 주세요."),
    SERVER_ACCOUNT_BUSY("The community server has made as many new accounts as it makes in a minute. Try again in a"
            + " minute.",
            "커뮤니티 서버가 1분 동안 만들 수 있는 새 계정을 모두 만들었습니다.\n1분 뒤에 다시 시도해 주세요."),
    SERVER_ACCOUNT_UNTRUSTED("Could not sign in: this is not the community server that the settings trust. Ask its"
            + " administrator for the settings and the certificate.",
            "로그인하지 못했습니다. 연결된 서버가 설정에서 신뢰하는 커뮤니티 서버가 아닙니다.\n서버 관리자에게 설정과 인증서를 받아 주세요."),
    SERVER_ACCOUNT_UNREADABLE("Could not sign in to the community server: this computer could not read or keep its"
            + " account. If the desktop's keyring is locked, unlock it, and try again.",
            "커뮤니티 서버에 로그인하지 못했습니다. 이 컴퓨터가 계정을 읽거나 저장하지 못했습니다.\n키링이 잠겨 있다면 잠금을 풀고 다시 시도해 주세요."),
    ACCOUNT_NAME("Name", "이름"),
    PASSWORD("Password", "비밀번호"),
    VERIFICATION_CODE("No text message is sent.\nYour verification code is:", "문자 메시지는 전송되지 않습니다.\n인증 번호:"),
    PLACES("Places", "장소"),
    CHOOSE_PLACE("Choose a place", "장소 선택"),
    PLACE_HINT("Enter its latitude and longitude in degrees, such as 37.57 and 126.98.",
            "위도와 경도를 입력해 주세요.\n(예: 37.57, 126.98)"),
    PLACE_RANGE("The latitude is a number from -90 to 90, and the longitude one from -180 to 180.",
            "위도는 -90~90, 경도는 -180~180 사이의\n숫자로 입력해 주세요."),
    LATITUDE("Latitude", "위도"),
    LONGITUDE("Longitude", "경도"),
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
