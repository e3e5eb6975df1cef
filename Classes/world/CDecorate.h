// Animated scenery (class 31): plays its record's animation where the record puts it.
#pragma once

#include "XOBJ.h"

namespace TARN {

class CDecorate : public XOBJ {
public:
    CDecorate();
    ~CDecorate() override;

    void initialize() override;
    void paint() override;
    void logic() override;
};

}  // namespace TARN
