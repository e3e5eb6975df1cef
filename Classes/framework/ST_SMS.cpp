/*
 * Forwards game requests to static methods of a Java class over JNI, and keeps the sign-in streak
 * and the high-score list in the CGame record. Each request looks its method up with findMethod,
 * and an int query answers with a fixed value when the lookup fails. Without a Java VM, opening a
 * page, leaving the game and the music query are handled on the host side. For scores,
 * gameScoreNewRun starts a run and gameScoreSort files its running score, with scoreRank linking
 * the two.
 */
#include "ST_SMS.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "CGame.h"
#include "JniBridge.h"
#include "Tools.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Platform.h"

namespace TARN {

namespace {

const char* const kSdkClass = "com/wrenmoor/teoka/sdk/SdkManager";

char s_imei[16] = "000000000000000";

// Looks the method up and logs the start line or the missing line.
bool findMethod(JniBridge::StaticMethod& m, const char* name, const char* signature, const char* startLine,
                const char* missingLine)
{
    if (JniBridge::getStaticMethodInfo(m, kSdkClass, name, signature)) {
        eng::log("%s", startLine);
        return true;
    }
    eng::log("%s", missingLine);
    return false;
}

// The signature is fixed to "()I", so name must be a static Java method that takes no arguments
// and returns an int. The fallback is returned only when the lookup fails.
int callIntMethod(const char* name, const char* startLine, const char* missingLine, int fallback)
{
    JniBridge::StaticMethod m;
    if (!findMethod(m, name, "()I", startLine, missingLine)) return fallback;
    const int result = m.env->CallStaticIntMethod(m.classID, m.methodID);
    m.release();
    return result;
}

}  // namespace

void ST_SMS::sms_openUrl(_E_URL_TYPE page)
{
    if (!JniBridge::hasJavaVM()) {
        eng::log("start call openUrl");
        eng::HostPlatform& host = eng::HostPlatform::shared();
        host.lastOpenedUrl = page;
        ++host.openUrlCalls;
        eng::log("open url page %d", int(page));
        return;
    }
    JniBridge::StaticMethod m;
    if (!findMethod(m, "openUrl", "(I)V", "start call openUrl", "openUrl not exit")) return;
    m.env->CallStaticVoidMethod(m.classID, m.methodID, jint(page));
    m.release();
}

void ST_SMS::sms_exitGame()
{
    if (!JniBridge::hasJavaVM()) {
        eng::log("start call sms_exitGame");
        eng::Director::shared().end();
        return;
    }
    JniBridge::StaticMethod m;
    if (!findMethod(m, "exitGame", "()V", "start call sms_exitGame", "sms_exitGame not exit")) return;
    m.env->CallStaticVoidMethod(m.classID, m.methodID);
    m.release();
}

int ST_SMS::sms_GetMusicEnabled()
{
    if (!JniBridge::hasJavaVM()) {
        eng::log("start call GetMusicEnabled");
        return eng::HostPlatform::shared().musicEnabled ? 1 : 0;
    }
    return callIntMethod("GetMusicEnabled", "start call GetMusicEnabled", "GetMusicEnabled not exit", 1);
}

// Returns the shared s_imei buffer, so a later call can change the text behind the pointer. If the
// lookup or the conversion fails, the buffer keeps what it held before.
const char* ST_SMS::sms_GetPhoneIMEI()
{
    JniBridge::StaticMethod m;
    if (!findMethod(m, "GetPhoneIMEI", "()Ljava/lang/String;", "start call sms_GetPhoneIMEI",
                    "sms_GetPhoneIMEI not exit"))
        return s_imei;
    jstring text = static_cast<jstring>(m.env->CallStaticObjectMethod(m.classID, m.methodID));
    if (text) {
        char* bytes = jstringTostr(m.env, text);
        if (bytes) {
            // A text shorter than 15 characters is filled up with zero bytes and a longer one is
            // cut. strncpy adds no terminator to a text of 15 or more, so the next line sets it.
            std::strncpy(s_imei, bytes, 15);
            s_imei[15] = '\0';
            std::free(bytes);
        }
        m.env->DeleteLocalRef(text);
    }
    m.release();
    return s_imei;
}

void ST_SMS::resetPhoneIMEI()
{
    std::memset(s_imei, '0', 15);
    s_imei[15] = '\0';
}

int ST_SMS::sms_getLogoEnabled()
{
    return callIntMethod("getLogoEnabled", "start call getLogoEnabled", "getLogoEnabled not exit", 0);
}

int ST_SMS::sms_getMoreGameEnabled()
{
    JniBridge::StaticMethod m;
    if (!findMethod(m, "getMoreGameEnabled", "()I", "start call getMoreGameEnabled", "getMoreGameEnabled not exit"))
        return 1;
    const int result = m.env->CallStaticIntMethod(m.classID, m.methodID);
    m.release();
    eng::log("start call getMoreGameEnabled = %d", result);
    return result;
}

void ST_SMS::callPushStart()
{
    JniBridge::StaticMethod m;
    if (!findMethod(m, "pushstart", "()V", "start call pushstart", "pushstart not exit")) return;
    m.env->CallStaticVoidMethod(m.classID, m.methodID);
    m.release();
}

int ST_SMS::sms_getAutoPopupEnabled()
{
    return callIntMethod("getAutoPopupEnabled", "start call getAutoPopupEnabled", "getAutoPopupEnabled not exit", 0);
}

void ST_SMS::sms_LoginTime() { game_LoginTime(14); }

// Converts through String.getBytes with the UTF-8 charset. An empty string also gives null, since
// only a length above 0 is copied.
char* ST_SMS::jstringTostr(JNIEnv* env, jstring text)
{
    if (!env || !text) return nullptr;
    eng::log("jni jstringTostr ok");
    jclass stringClass = env->FindClass("java/lang/String");
    if (!stringClass) {
        if (env->ExceptionCheck()) env->ExceptionClear();
        return nullptr;
    }
    jstring charset = env->NewStringUTF("UTF-8");
    eng::log("jni jstrObj ok");
    jmethodID getBytes = env->GetMethodID(stringClass, "getBytes", "(Ljava/lang/String;)[B");
    char* result = nullptr;
    if (getBytes && charset) {
        eng::log("jni GetMethodID ok");
        auto bytes = static_cast<jbyteArray>(env->CallObjectMethod(text, getBytes, charset));
        // JNI allows few calls while a Java exception is pending, so it is cleared before
        // GetArrayLength and the rest.
        if (env->ExceptionCheck()) env->ExceptionClear();
        if (bytes) {
            eng::log("jni byteArray ok");
            const jsize len = env->GetArrayLength(bytes);
            eng::log("jni strLen ok");
            if (len > 0) {
                // Java byte arrays carry no terminator, hence the extra byte.
                result = static_cast<char*>(std::malloc(size_t(len) + 1));
                if (result) {
                    env->GetByteArrayRegion(bytes, 0, len, reinterpret_cast<jbyte*>(result));
                    result[len] = '\0';
                    eng::log("jni jstring ok");
                }
            }
            env->DeleteLocalRef(bytes);
        }
    } else if (env->ExceptionCheck()) {
        env->ExceptionClear();
    }
    if (charset) env->DeleteLocalRef(charset);
    env->DeleteLocalRef(stringClass);
    return result;
}

}  // namespace TARN

using TARN::CGame;

// Acts only when sdkSwitches[3] is 1 and reason is 14, the value sms_LoginTime passes. It does not
// move lastSignInDate itself.
extern "C" void game_LoginTime(int reason)
{
    CGame* game = CGame::getInstance();
    if (game->sdkSwitches[3] != 1 || reason != 14) return;
    const int32_t today = TARN::Tools::getCurrentDate();
    if (game->lastSignInDate < today) {
        game->signInPending = true;
        // Only the first unclaimed advance stores the old streak, so a further call cannot replace
        // it. savedValuesOf writes this stored streak while the sign-in is unclaimed.
        if (!game->signInUnclaimed) {
            game->signInUnclaimed = true;
            game->signInStreakClaimed = game->signInStreak;
        }
        const int d = TARN::Tools::getDurDate(today, game->lastSignInDate);
        if (d == 1) {
            // The streak stops at 5: 4 becomes 5, and 5 stays 5. A gap of 0 leaves it alone, and
            // any gap other than 0 or 1 starts it again at 1.
            game->signInStreak = game->signInStreak <= 4 ? game->signInStreak + 1 : 5;
            game->signInDay = game->signInStreak;
        } else if (d != 0) {
            game->signInStreak = 1;
            game->signInDay = 1;
        }
    } else {
        game->signInPending = false;
    }
    if (game->firstMenuVisit && !game->signInPending) game->firstMenuVisit = false;
}

extern "C" int gameScoreFind(int value)
{
    const CGame* game = CGame::getInstance();
    // The search runs from the top, so equal scores give the highest index: with 500 at both 6 and
    // 7 the result is 7.
    for (int i = 7; i >= 0; --i)
        if (game->highScores[i] == value) return i;
    return -1;
}

extern "C" void gameScoreSort()
{
    CGame* game = CGame::getInstance();
    int32_t* scores = game->highScores;
    std::sort(scores, scores + 8);
    int slot;
    // Rank -1 means this run has no entry yet, so it competes with the lowest score, at index 0
    // after the ascending sort. Otherwise the run raises its own entry and never takes a second
    // one.
    if (game->scoreRank == -1) {
        slot = 0;
    } else if (game->scoreRank >= 0 && game->scoreRank <= 7) {
        slot = game->scoreRank;
    } else {
        // Only gameScoreSort writes the rank; an out-of-range one means nothing was filed.
        return;
    }
    if (scores[slot] >= game->score) return;
    // With 10, 20 up to 80 in the list and a new score of 45, the 10 is replaced and the rank
    // becomes 3. If the same run later reaches 65, slot 3 is overwritten and the rank becomes 5.
    scores[slot] = game->score;
    std::sort(scores, scores + 8);
    game->scoreRank = gameScoreFind(game->score);
}

extern "C" void gameScoreNewRun()
{
    CGame* game = CGame::getInstance();
    game->score = 0;
    // Without this reset the next gameScoreSort would overwrite the entry of the previous run.
    game->scoreRank = -1;
}

extern "C" void game_setAchievement(int argument) {}
