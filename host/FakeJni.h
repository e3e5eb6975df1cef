// Just enough of a native-interface environment for the host to hand a string to a native
// method (the platform switches); every other entry is absent.
#pragma once

#include <jni.h>

namespace host {

JNIEnv* fakeEnv();
// A "Java string" that fakeEnv() reads back as the given modified-UTF-8 text.
jstring fakeString(const char* text);

}  // namespace host
