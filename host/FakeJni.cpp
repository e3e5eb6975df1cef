/*
 * Supplies a JNIEnv whose strings are plain C strings in disguise: fakeString casts the pointer,
 * and the table's functions cast it back. Nothing is copied, so the text must outlive its jstring.
 */
#include "FakeJni.h"

#include <cstring>

namespace host {

namespace {
const char* JNICALL getStringUTFChars(JNIEnv*, jstring s, jboolean* isCopy)
{
    if (isCopy) *isCopy = JNI_FALSE;
    return reinterpret_cast<const char*>(s);
}

void JNICALL releaseStringUTFChars(JNIEnv*, jstring, const char*) {}

jsize JNICALL getStringUTFLength(JNIEnv*, jstring s)
{
    return s ? jsize(std::strlen(reinterpret_cast<const char*>(s))) : 0;
}

jboolean JNICALL exceptionCheck(JNIEnv*) { return JNI_FALSE; }
}  // namespace

JNIEnv* fakeEnv()
{
    static JNINativeInterface_ table = [] {
        JNINativeInterface_ t;
        // Entries not assigned below stay null, so native code can call just these four.
        std::memset(&t, 0, sizeof t);
        t.GetStringUTFChars = getStringUTFChars;
        t.ReleaseStringUTFChars = releaseStringUTFChars;
        t.GetStringUTFLength = getStringUTFLength;
        t.ExceptionCheck = exceptionCheck;
        return t;
    }();
    static JNIEnv env{&table};
    return &env;
}

jstring fakeString(const char* text) { return reinterpret_cast<jstring>(const_cast<char*>(text)); }

}  // namespace host
