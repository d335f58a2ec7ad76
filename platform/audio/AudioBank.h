#pragma once
// One bank file read into memory: the buses it declares, its events and their
// decoded samples. The file format is described in docs/audio-banks.md. A bank
// is taken whole or not at all: any fault makes the read fail with a message
// that names the field at fault.

#include <string>
#include <vector>

#include "platform/audio/WavFile.h"

struct BankEvent {
    std::string              path;              // below "event:/"
    std::string              bus;               // below "bus:/"
    bool                     loop = false;
    float                    fadeOutSeconds = 0.0f;
    std::vector<std::string> parameters;        // names the event accepts
    std::string              variantParameter;  // chooses the sample; empty = the first
    std::vector<int>         samples;           // indices into BankData::samples
};

struct BankData {
    std::vector<std::string> buses;     // below "bus:/"
    std::vector<BankEvent>   events;
    std::vector<SampleData>  samples;
};

bool readBankFile(const std::string& path, BankData& out, std::string& error);
