/*
 * Gives each audio result a short fixed text, fit for log messages.
 */
#include "platform/audio/AudioResult.h"

const char* audioResultName(AudioResult result)
{
    // Without a default case, compilers can warn when a new result has no text; a value outside
    // the enum falls through to "unknown".
    switch (result) {
    case AudioResult::Ok: return "ok";
    case AudioResult::NotInitialised: return "not initialised";
    case AudioResult::FileNotFound: return "file not found";
    case AudioResult::InvalidBank: return "invalid bank";
    case AudioResult::EventNotFound: return "event not found";
    case AudioResult::BusNotFound: return "bus not found";
    case AudioResult::ParameterNotFound: return "parameter not found";
    case AudioResult::InvalidHandle: return "invalid handle";
    }
    return "unknown";
}
