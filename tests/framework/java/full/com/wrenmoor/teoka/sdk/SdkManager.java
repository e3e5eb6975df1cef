package com.wrenmoor.teoka.sdk;

// Stands in for the platform layer's SDK manager: records what the game asks of it.
public class SdkManager {
    public static int lastUrl = -1;
    public static int openUrlCalls = 0;
    public static int exitCalls = 0;
    public static int musicAnswer = 1;
    public static int musicCalls = 0;

    public static native void setSwitches(String digits);
    public static native void exitGameCallBack();

    public static void openUrl(int page) {
        lastUrl = page;
        openUrlCalls++;
    }

    public static void exitGame() {
        exitCalls++;
    }

    public static int GetMusicEnabled() {
        musicCalls++;
        return musicAnswer;
    }

    public static String GetPhoneIMEI() {
        return "3569870123456789XYZ";
    }
}
