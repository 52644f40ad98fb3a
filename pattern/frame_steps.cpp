/*
 * Decides whether steps run before the first frame or one per frame.
 */
#include "pattern/frame_steps.h"

std::int32_t StepsBeforeFirstFrame(std::int32_t runs, std::int32_t slow) { return runs > 0 && slow == 0 ? runs : 0; }

bool StepsInFrame(std::int32_t runs, std::int32_t slow, std::int32_t stepsDone) {
  return runs == 0 || (stepsDone < runs && slow != 0);
}
