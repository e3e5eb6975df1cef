package com.wrenmoor.sound;

public class GameJniSound {
    public static native void handleOnWindowFocusChanged(boolean hasFocus);
}
