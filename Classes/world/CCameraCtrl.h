// An invisible marker (class 104) that sets the camera's scroll speeds once the view reaches it.
#pragma once

#include "XOBJ.h"

namespace TARN {

class CCameraCtrl : public XOBJ {
public:
    CCameraCtrl();
    ~CCameraCtrl() override;

    void initialize() override;
    void logic() override;
};

}  // namespace TARN
