// Makes the battle object of a class id from its level record.
#pragma once

namespace TARN {

class XOBJ;

class ObjFac {
public:
    // Null for a class id that has no object (102 among them).
    static XOBJ* createByDat(short* record, int classId);

private:
    ObjFac() = delete;
};

}  // namespace TARN
