// The Java VM handed over at library load, and static-method lookup on it. Without a VM (the
// desktop host) every lookup fails and callers use the host's own answers.
#pragma once

#include <jni.h>

namespace TARN {

class JniBridge {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    static bool hasJavaVM() { return getJavaVM() != nullptr; }

    // The calling thread's environment, attaching the thread when needed; null without a VM.
    static JNIEnv* getEnv();

    struct StaticMethod {
        JNIEnv* env = nullptr;
        jclass classID = nullptr;  // local reference; release with release()
        jmethodID methodID = nullptr;
        void release();
    };

    // False when the class or the method is missing; the Java error that the failed lookup
    // raised is cleared so that later calls still work.
    static bool getStaticMethodInfo(StaticMethod& out, const char* className, const char* methodName,
                                    const char* signature);
};

}  // namespace TARN
