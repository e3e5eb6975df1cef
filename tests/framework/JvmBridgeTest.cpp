// The native-interface seam against a real JVM: the platform layer's natives, and the game's
// calls into the platform layer's SDK manager.
#include <dlfcn.h>
#include <jni.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "FrameworkFixture.h"
#include "JniBridge.h"
#include "ST_SMS.h"

using namespace TARN;

#if defined(VORNHOLD_JVM_LIBRARY) && defined(VORNHOLD_JAVA_CLASSES) && defined(VORNHOLD_GAME_LIBRARY)

namespace {

using CreateJavaVM = jint (*)(JavaVM**, void**, void*);

// Read by the leak check hook when the process ends.
bool g_jvmStarted = false;

// One JVM per process at most; it is never destroyed.
JNIEnv* startJvm(const std::string& classes)
{
    // The first call decides for the whole process: later calls return the same environment
    // whatever class path they pass. That is why the bare classes need a process of their own. A
    // JNIEnv belongs to one thread, so callers have to stay on the thread that made the first
    // call.
    static JavaVM* vm = nullptr;
    static JNIEnv* env = nullptr;
    if (vm) return env;
    // RTLD_GLOBAL makes the JVM's symbols available to libraries loaded later.
    void* lib = dlopen(VORNHOLD_JVM_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
    if (!lib) return nullptr;
    auto create = reinterpret_cast<CreateJavaVM>(dlsym(lib, "JNI_CreateJavaVM"));
    if (!create) return nullptr;
    // The option below points into this string, so it has to live until the create call has
    // returned.
    std::string cp = "-Djava.class.path=" + classes;
    JavaVMOption options[2];
    options[0].optionString = const_cast<char*>(cp.c_str());
    options[1].optionString = const_cast<char*>("-Xrs");  // leave the signals to the test
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 2;
    args.options = options;
    // An option the JVM does not know makes the creation fail instead of being dropped silently.
    args.ignoreUnrecognized = JNI_FALSE;
    // Set before the call, so that a creation which fails half-way also turns the leak check off.
    g_jvmStarted = true;
    if (create(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
    return env;
}

// System.load of the game library from an application class, which runs its load hook.
bool loadGameLibrary(JNIEnv* env)
{
    jclass loader = env->FindClass("NativeLoader");
    // A failed FindClass leaves a Java exception pending, and it has to be cleared before further
    // JNI calls.
    if (!loader) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        return false;
    }
    // System.load ties a library to the class loader of the calling class. Going through
    // NativeLoader puts the game's natives in reach of the other classes of that loader.
    jmethodID load = env->GetStaticMethodID(loader, "load", "(Ljava/lang/String;)V");
    jstring path = env->NewStringUTF(VORNHOLD_GAME_LIBRARY);
    env->CallStaticVoidMethod(loader, load, path);
    // The Java method returns nothing, so a failed load shows only as a pending exception.
    const bool ok = !env->ExceptionCheck();
    if (!ok) {
        env->ExceptionDescribe();
        env->ExceptionClear();
    }
    env->DeleteLocalRef(path);
    return ok;
}

// The fatal checks leave only this helper, not the test that called it; the test goes on with its
// next line.
void callSetSwitches(JNIEnv* env, jclass sdk, const char* digits)
{
    jmethodID m = env->GetStaticMethodID(sdk, "setSwitches", "(Ljava/lang/String;)V");
    ASSERT_NE(m, nullptr);
    jstring text = env->NewStringUTF(digits);
    env->CallStaticVoidMethod(sdk, m, text);
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        FAIL() << "setSwitches did not reach the library";
    }
    env->DeleteLocalRef(text);
}

// The field has to be a static int, because the lookup uses the signature "I".
int staticInt(JNIEnv* env, jclass cls, const char* name)
{
    return env->GetStaticIntField(cls, env->GetStaticFieldID(cls, name, "I"));
}

class JvmBridgeTest : public FrameworkTest {
protected:
    // The test framework also calls this after a fatal failure, so the bridge lets go of the VM
    // however the test ends.
    void TearDown() override
    {
        // Later tests in this process use the desktop answers.
        JniBridge::setJavaVM(nullptr);
        FrameworkTest::TearDown();
    }
};

}  // namespace

// The leak check cannot walk a running JVM (its tracer faults on the JVM's guarded memory): a
// process that started one leaves without it. Every other test process keeps the check.
extern "C" int __lsan_is_turned_off() { return g_jvmStarted ? 1 : 0; }

TEST_F(JvmBridgeTest, SwitchesAndPlatformCallsCrossTheBridge)
{
    // The variable is set by the test that starts the child process, where the JVM must come up
    // with the bare classes instead.
    if (std::getenv("VORNHOLD_JVM_CHILD")) GTEST_SKIP() << "parent-only test";
    JNIEnv* env = startJvm(std::string(VORNHOLD_JAVA_CLASSES) + "/full");
    ASSERT_NE(env, nullptr) << "no JVM from " << VORNHOLD_JVM_LIBRARY;
    ASSERT_TRUE(loadGameLibrary(env));
    ASSERT_TRUE(JniBridge::hasJavaVM()) << "JNI_OnLoad did not keep the VM";

    jclass sdk = env->FindClass("com/wrenmoor/teoka/sdk/SdkManager");
    ASSERT_NE(sdk, nullptr);

    // Before the root layer exists: stored, and nothing built on the platform's thread.
    CGame::destroyInstance();
    callSetSwitches(env, sdk, "00010000000");
    EXPECT_FALSE(CGame::hasInstance());
    CGame* g = game();
    EXPECT_EQ(g->sdkSwitches[0], 0);
    EXPECT_EQ(g->sdkSwitches[3], 1);
    // After it exists, straight into the record; a shorter text keeps the rest.
    callSetSwitches(env, sdk, "1");
    EXPECT_EQ(g->sdkSwitches[0], 1);
    EXPECT_EQ(g->sdkSwitches[3], 1);
    EXPECT_TRUE(logged("switches = 1"));

    // The Java class notes its calls in static fields, which are read back here. URL_TYPE_RANKING
    // arrives there as 1.
    ST_SMS::sms_openUrl(URL_TYPE_RANKING);
    EXPECT_EQ(staticInt(env, sdk, "lastUrl"), 1);
    EXPECT_EQ(staticInt(env, sdk, "openUrlCalls"), 1);
    EXPECT_EQ(eng::HostPlatform::shared().openUrlCalls, 0) << "the desktop answer was used";
    EXPECT_TRUE(logged("start call openUrl"));

    env->SetStaticIntField(sdk, env->GetStaticFieldID(sdk, "musicAnswer", "I"), 0);
    EXPECT_EQ(ST_SMS::sms_GetMusicEnabled(), 0);
    // 7 is neither the default of 1 nor a plain yes or no, so it shows that the Java answer is
    // passed on unchanged.
    env->SetStaticIntField(sdk, env->GetStaticFieldID(sdk, "musicAnswer", "I"), 7);
    EXPECT_EQ(ST_SMS::sms_GetMusicEnabled(), 7);
    EXPECT_EQ(staticInt(env, sdk, "musicCalls"), 2);
    EXPECT_TRUE(logged("start call GetMusicEnabled"));

    // With a VM present this only asks the platform. The director ends later, when Java calls
    // exitGameCallBack.
    ST_SMS::sms_exitGame();
    EXPECT_EQ(staticInt(env, sdk, "exitCalls"), 1);
    EXPECT_FALSE(eng::Director::shared().isEnded()) << "leaving is the platform's business";

    // Differs from the fifteen zeros used as the default, so the text must have come from Java.
    EXPECT_STREQ(ST_SMS::sms_GetPhoneIMEI(), "356987012345678");

    env->CallStaticVoidMethod(sdk, env->GetStaticMethodID(sdk, "exitGameCallBack", "()V"));
    EXPECT_TRUE(eng::Director::shared().isEnded());

    jclass sound = env->FindClass("com/wrenmoor/sound/GameJniSound");
    ASSERT_NE(sound, nullptr);
    env->CallStaticVoidMethod(sound, env->GetStaticMethodID(sound, "handleOnWindowFocusChanged", "(Z)V"), JNI_TRUE);
    // A native that is not bound would leave an UnsatisfiedLinkError here; nothing else about the
    // call is checked.
    EXPECT_FALSE(env->ExceptionCheck());
}

// Runs only in the child process that the next test starts with the bare SDK manager.
TEST_F(JvmBridgeTest, ChildWithoutPlatformMethods)
{
    if (!std::getenv("VORNHOLD_JVM_CHILD")) GTEST_SKIP() << "run by ClassWithoutTheMethodsGivesTheDefaults";
    JNIEnv* env = startJvm(std::string(VORNHOLD_JAVA_CLASSES) + "/bare");
    ASSERT_NE(env, nullptr);
    ASSERT_TRUE(loadGameLibrary(env));
    jclass sdk = env->FindClass("com/wrenmoor/teoka/sdk/SdkManager");
    ASSERT_NE(sdk, nullptr);
    // Two digits are enough: the first sets switch 0 to 0, the second switch 1 to 1.
    callSetSwitches(env, sdk, "01");
    EXPECT_EQ(game()->sdkSwitches[1], 1);

    ST_SMS::sms_openUrl(URL_TYPE_MORE_GAME);
    // A missing method is logged as "not exit", no call is started, and the query returns its
    // fixed default.
    EXPECT_TRUE(logged("openUrl not exit"));
    EXPECT_FALSE(logged("start call openUrl"));
    EXPECT_EQ(ST_SMS::sms_GetMusicEnabled(), 1);
    EXPECT_TRUE(logged("GetMusicEnabled not exit"));
    ST_SMS::sms_exitGame();
    EXPECT_TRUE(logged("sms_exitGame not exit"));
    // The desktop answer would have ended the director, so this shows that a missing Java method
    // does not fall back to it while a VM is set.
    EXPECT_FALSE(eng::Director::shared().isEnded());
    EXPECT_EQ(ST_SMS::sms_getMoreGameEnabled(), 1);
    EXPECT_EQ(ST_SMS::sms_getLogoEnabled(), 0);
    EXPECT_STREQ(ST_SMS::sms_GetPhoneIMEI(), "000000000000000");
    // A failed method lookup raises NoSuchMethodError; left pending, it would upset the next JNI
    // call.
    EXPECT_FALSE(env->ExceptionCheck()) << "a failed lookup left a Java error behind";
}

// This process starts no JVM for the test; it runs its own executable again with a filter for the
// one child test.
TEST(JvmBridge, ClassWithoutTheMethodsGivesTheDefaults)
{
    // Keeps the child from starting children of its own.
    if (std::getenv("VORNHOLD_JVM_CHILD")) GTEST_SKIP();
    char self[4096];
    const ssize_t len = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(len, 0);
    // readlink writes no terminator, which is why one byte of the buffer was held back above.
    self[len] = '\0';
    // The quotes keep a path with spaces in one piece, and 2>&1 brings error output into the text
    // shown on failure.
    const std::string cmd = std::string("VORNHOLD_JVM_CHILD=1 '") + self +
                            "' --gtest_filter=JvmBridgeTest.ChildWithoutPlatformMethods 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    const int status = pclose(p);
    EXPECT_EQ(status, 0) << out;
    // Exit status 0 is not enough, because a run whose test was skipped or filtered out ends with
    // 0 as well.
    EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;
    EXPECT_EQ(out.find("SKIPPED"), std::string::npos) << out;
}

#else

TEST(JvmBridge, NeedsAJdk) { GTEST_SKIP() << "built without a JDK: the native-interface tests do not run"; }

#endif
