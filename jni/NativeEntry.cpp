// Native entry points called by the platform layer. The names follow the Java native-interface
// naming rule and must not change.
#include <jni.h>

#include "AppShell.h"
#include "CGame.h"
#include "JniBridge.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace {
AppShell* s_shell = nullptr;  // lives until the process ends
}

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved)
{
    TARN::JniBridge::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_com_wrenmoor_engine_EngineRenderer_nativeInit(JNIEnv* env, jobject thiz, jint w, jint h)
{
    eng::Director& director = eng::Director::shared();
    // The platform recreates its surface after a return from the background; only the first
    // call starts the game. The shell check also covers a first call with a zero size.
    if (director.hasView() || s_shell) return;
    director.setFrameSize(w, h);
    s_shell = new AppShell();
    eng::Application::shared()->run();
}

JNIEXPORT void JNICALL Java_com_wrenmoor_teoka_sdk_SdkManager_setSwitches(JNIEnv* env, jclass cls, jstring text)
{
    if (!env || !text) return;
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) return;
    TARN::CGame::storeSwitches(chars);
    env->ReleaseStringUTFChars(text, chars);
}

JNIEXPORT void JNICALL Java_com_wrenmoor_teoka_sdk_SdkManager_exitGameCallBack(JNIEnv* env, jclass cls)
{
    eng::Director::shared().end();
}

JNIEXPORT void JNICALL Java_com_wrenmoor_sound_GameJniSound_handleOnWindowFocusChanged(JNIEnv* env, jclass cls,
                                                                                       jboolean hasFocus)
{
}

}  // extern "C"
