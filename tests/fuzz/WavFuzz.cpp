// WAV samples: RIFF chunks, formats and sample data.

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/WavFile.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

int fuzzWav(const uint8_t* data, size_t size)
{
    SampleData sample;
    std::string error;
    if (parseWav(std::vector<uint8_t>(data, data + size), sample, error) && sample.rate <= 0) std::abort();
    return 0;
}

} // namespace

QV_FUZZ_TARGET("wav", fuzzWav)
