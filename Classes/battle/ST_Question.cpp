#include "ST_Question.h"

namespace TARN {

ST_Question::ST_Question(GST_FLAG flag) : GameState(flag) {}

ST_Question::~ST_Question() = default;

void ST_Question::logic() {}

}  // namespace TARN
