#pragma once
// What an operation of the audio layer reports. Callers that do not care may
// ignore it; every failure leaves the layer in a usable state.

enum class AudioResult {
    Ok,
    NotInitialised,    // the system has not been initialised or was released
    FileNotFound,      // a bank file could not be read
    InvalidBank,       // a bank file or one of its samples is malformed
    EventNotFound,     // no loaded bank holds an event of that path
    BusNotFound,       // no loaded bank declares a bus of that path
    ParameterNotFound, // the event declares no parameter of that name
    InvalidHandle,     // the handle is empty or its object has been freed
};

const char* audioResultName(AudioResult result);
