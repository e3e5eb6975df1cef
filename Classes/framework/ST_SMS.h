// Calls into the platform layer's SDK manager, and the sign-in and high-score routines that
// belong to the same seam.
#pragma once

#include <jni.h>

namespace TARN {

enum _E_URL_TYPE {
    URL_TYPE_MORE_GAME = 0,
    URL_TYPE_RANKING = 1,
};

class ST_SMS {
public:
    ST_SMS() = delete;

    static void sms_openUrl(_E_URL_TYPE page);
    static void sms_exitGame();
    // 1 when the platform does not answer.
    static int sms_GetMusicEnabled();
    static const char* sms_GetPhoneIMEI();
    // Tests only: the identifier buffer back to the fifteen zeros it starts with.
    static void resetPhoneIMEI();
    static int sms_getLogoEnabled();
    static int sms_getMoreGameEnabled();
    static void callPushStart();
    static int sms_getAutoPopupEnabled();
    static void sms_LoginTime();

    // A new zero-terminated copy of the string's bytes (free with free()); null on failure.
    static char* jstringTostr(JNIEnv* env, jstring text);
};

}  // namespace TARN

extern "C" {
void game_LoginTime(int reason);
void gameScoreSort();
int gameScoreFind(int value);
// A new campaign: the running score starts at 0 and files its own high-score entry.
void gameScoreNewRun();
void game_setAchievement(int argument);
}
