// Audio banks: the JSON bank file, with one real sample beside it that events
// may name ("samples/tone.wav").

#include <string>

#include "platform/audio/AudioBank.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

// A PCM WAV of eight mono 16-bit frames at 8000 Hz.
const uint8_t kToneWav[] = {
    'R', 'I', 'F', 'F', 52, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0,
    0x40, 0x1F, 0, 0, 0x80, 0x3E, 0, 0, 2, 0, 16, 0, 'd', 'a', 't', 'a', 16, 0, 0, 0,
    0, 0, 0, 16, 0, 32, 0, 16, 0, 0, 0, 240, 0, 224, 0, 240,
};

int fuzzBank(const uint8_t* data, size_t size)
{
    static const std::string sample = fuzzing::writeScratchFile("bank/samples/tone.wav", kToneWav, sizeof kToneWav);
    BankData bank;
    std::string error;
    readBankFile(fuzzing::writeScratchFile("bank/Fuzz.bank", data, size), bank, error);
    return 0;
}

} // namespace

QV_FUZZ_TARGET("bank", fuzzBank)
