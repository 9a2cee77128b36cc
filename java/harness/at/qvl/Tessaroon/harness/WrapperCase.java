package at.qvl.Tessaroon.harness;

import java.util.List;

/** A wrapper called with texts and ints, and the activity call it must make. */
record WrapperCase(String wrapper, String[] texts, int[] ints, String method, List<Object> expectedArgs, boolean returnsBool) {
    static final String EMOJI = "\uD83D\uDE00";

    static WrapperCase none(String wrapper, String method) {
        return new WrapperCase(wrapper, new String[0], new int[0], method, List.of(), false);
    }

    static WrapperCase ask(String wrapper, String method, String... texts) {
        return new WrapperCase(wrapper, texts, new int[0], method, List.of((Object[]) texts), true);
    }

    static WrapperCase texts(String wrapper, String method, String... texts) {
        return new WrapperCase(wrapper, texts, new int[0], method, List.of((Object[]) texts), false);
    }

    static WrapperCase of(String wrapper, String[] texts, int[] ints, String method, Object... expected) {
        return new WrapperCase(wrapper, texts, ints, method, List.of(expected), false);
    }

    /** Every wrapper of the activity calls; texts include empty and non-BMP ones. */
    static final List<WrapperCase> ALL = List.of(
            none("showAd", "showAd"),
            none("hideAd", "hideAd"),
            none("loadNewInterstitial", "loadNewInterstitial"),
            none("showInterstitial", "showInterstitial"),
            none("showTitleBar", "showTitleBar"),
            none("hideTitleBar", "hideTitleBar"),
            of("setOrientationsAllowed", new String[0], new int[] {2}, "setOrientationsAllowed", 2),
            ask("getCurrentOrientation", "getCurrentOrientation"),
            ask("isTablet", "isTablet"),
            of("showLocalNotification", new String[] {"Neue Karten \u2660 " + EMOJI}, new int[] {85200, 1},
                    "showLocalNotification", "Neue Karten \u2660 " + EMOJI, 85200, 1),
            of("cancelLocalNotification", new String[] {"aha"}, new int[] {1}, "cancelLocalNotification", "aha", 1),
            ask("isPKGID", "isPKGID", "at.qvl.Tessaroon"),
            new WrapperCase("isPKGID(null)", new String[0], new int[0], "isPKGID", List.of(""), true),
            texts("sharePopUp", "sharePopUp", "", "body"),
            texts("sharePopUpFriends", "sharePopUpFriends", "head", "body", "yes", ""),
            none("gotoFacebookPage", "gotoFacebookPage"),
            texts("openExtURLJNI", "openURL", "https://example.org/privacy?a=1&b=\u00e9"),
            texts("openExtMarketURLJNI", "openMarketURL", "at.qvl.Kelmarrow"),
            texts("startAppJNI", "startApp", "at.qvl.Ostrivane"),
            ask("isGameOnDevice", "isOnDevice", "at.qvl.Vondrabel"),
            none("openDashboardJNI", "openDashboard"),
            none("openImagePicker", "openImagePicker"),
            of("setNewGame", new String[0], new int[] {1}, "setNewGame", 1),
            texts("showDialogJNI", "showDialog", "Neues Spiel?", "Text " + EMOJI, "Ja", "Nein"),
            none("setBGColorSurface", "setBGColorSurface"),
            none("closeApp", "closeApp"));
}
