package com.wrenmoor.teoka.sdk;

// A platform layer that offers none of the methods the game calls.
public class SdkManager {
    public static native void setSwitches(String digits);
    public static native void exitGameCallBack();
}
