#include <gtest/gtest.h>

#include "GbText.h"
#include "ST_ABOUT.h"

using namespace TARN;

// The about text as the game has always shown it, then the developer's name in English.
TEST(ST_ABOUTText, ThePartsTextThenTheDeveloper)
{
    EXPECT_EQ(testsupport::utf8FromGb(ST_ABOUT::ABOUT_TEXT),
              "关于信息：\n\n游戏名称：霜川远翼\n版本号：V1.0\n开发商信息：Vornhold Studio");
}
