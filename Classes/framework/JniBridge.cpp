/*
 * Keeps one process-wide Java VM pointer and, through it, finds the calling thread's JNI
 * environment and static Java methods. setJavaVM must have stored a VM before any lookup can
 * succeed.
 */
#include "JniBridge.h"

#include <atomic>

namespace TARN {

namespace {
std::atomic<JavaVM*> s_vm{nullptr};
}

void JniBridge::setJavaVM(JavaVM* vm) { s_vm.store(vm); }

JavaVM* JniBridge::getJavaVM() { return s_vm.load(); }

JNIEnv* JniBridge::getEnv()
{
    JavaVM* vm = getJavaVM();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (rc == JNI_OK) return env;
    // An attached thread stays attached after the call; nothing in this class detaches it.
    if (rc == JNI_EDETACHED && vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) return env;
    return nullptr;
}

void JniBridge::StaticMethod::release()
{
    // A local reference belongs to the thread of its env, so release must run there; clearing
    // classID lets a second call do nothing.
    if (env && classID) env->DeleteLocalRef(classID);
    classID = nullptr;
}

bool JniBridge::getStaticMethodInfo(StaticMethod& out, const char* className, const char* methodName,
                                    const char* signature)
{
    out = StaticMethod{};
    JNIEnv* env = getEnv();
    if (!env || !className || !methodName || !signature) return false;
    jclass cls = env->FindClass(className);
    if (!cls) {
        if (env->ExceptionCheck()) env->ExceptionClear();
        return false;
    }
    jmethodID id = env->GetStaticMethodID(cls, methodName, signature);
    if (!id) {
        if (env->ExceptionCheck()) env->ExceptionClear();
        // out is still empty on this path, so the caller could not release cls.
        env->DeleteLocalRef(cls);
        return false;
    }
    out.env = env;
    out.classID = cls;
    out.methodID = id;
    return true;
}

}  // namespace TARN
