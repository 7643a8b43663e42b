// The libFuzzer entry point of one harness: QMQ_FUZZ_FUNCTION names its target.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qmqfuzz::QMQ_FUZZ_FUNCTION(data, size);
  return 0;
}
