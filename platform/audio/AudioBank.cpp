/*
 * Reads a JSON bank file and the WAV samples it names into one BankData. readBankFile checks the
 * header fields, then the bus list, then hands each event to readEvent, which checks its fields
 * and loads its samples. The order matters, since an event's bus is looked up among the buses
 * already read. One map from file name to sample index is shared by all events of the bank, so a
 * file named by several events is decoded once.
 */
#include "platform/audio/AudioBank.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

#include <nlohmann/json.hpp>

namespace {

constexpr const char* kFormatName = "quelvaro-bank";
constexpr int kFormatVersion = 1;
// The "fadeOut" message in readEvent spells this limit out as 30, so the two have to change
// together.
constexpr float kMaxFadeOutSeconds = 30.0f;

using Json = nlohmann::json;

// "audio/ui.json" gives "audio"; a bare "ui.json" gives ".", so that joining folder, "/" and
// sample name still works.
std::string folderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Subfolders pass, as in "sfx/hit.wav". The ".." test looks at the plain text, so a name like
// "hit..wav" is refused too.
bool isSafeRelativeName(const std::string& name)
{
    // Sample names stay inside the bank's folder.
    return !name.empty() && name[0] != '/' && name.find("..") == std::string::npos &&
           name.find('\\') == std::string::npos;
}

// Fills event from one JSON object and appends newly needed samples to bank. On failure it leaves
// both half filled, and the caller throws them away.
bool readEvent(const Json& j, const std::string& where, const std::vector<std::string>& buses,
               const std::string& folder, std::map<std::string, int>& sampleIndex, BankData& bank,
               BankEvent& event, std::string& error)
{
    if (!j.is_object()) {
        error = where + ": not an object";
        return false;
    }
    // Null means the field is absent. A field written as JSON null is present, so it fails the
    // type checks below instead of taking the default.
    auto field = [&](const char* name) -> const Json* {
        auto it = j.find(name);
        return it == j.end() ? nullptr : &*it;
    };
    const Json* path = field("path");
    if (!path || !path->is_string() || path->get<std::string>().empty()) {
        error = where + ": field \"path\" must be a non-empty string";
        return false;
    }
    event.path = path->get<std::string>();
    // From here on messages carry the event's path as well as its place in the list, which is why
    // the path is read first.
    std::string named = where + " (\"" + event.path + "\")";
    const Json* bus = field("bus");
    if (!bus || !bus->is_string() ||
        std::find(buses.begin(), buses.end(), bus->get<std::string>()) == buses.end()) {
        error = named + ": field \"bus\" must name one of the bank's buses";
        return false;
    }
    event.bus = bus->get<std::string>();
    if (const Json* loop = field("loop")) {
        if (!loop->is_boolean()) {
            error = named + ": field \"loop\" must be true or false";
            return false;
        }
        event.loop = loop->get<bool>();
    }
    if (const Json* fade = field("fadeOut")) {
        // The negated comparison makes a NaN fail as well, since no comparison with NaN is true.
        if (!fade->is_number() || !(fade->get<double>() >= 0.0) || fade->get<double>() > kMaxFadeOutSeconds) {
            error = named + ": field \"fadeOut\" must be a number of seconds from 0 to 30";
            return false;
        }
        event.fadeOutSeconds = fade->get<float>();
    }
    if (const Json* params = field("parameters")) {
        if (!params->is_array()) {
            error = named + ": field \"parameters\" must be a list of names";
            return false;
        }
        for (const Json& p : *params) {
            if (!p.is_string() || p.get<std::string>().empty()) {
                error = named + ": field \"parameters\" must be a list of names";
                return false;
            }
            event.parameters.push_back(p.get<std::string>());
        }
    }
    // Has to come after "parameters", because the name is looked up in the list just read.
    if (const Json* variant = field("variantParameter")) {
        if (!variant->is_string() ||
            std::find(event.parameters.begin(), event.parameters.end(), variant->get<std::string>()) ==
                event.parameters.end()) {
            error = named + ": field \"variantParameter\" must name one of its parameters";
            return false;
        }
        event.variantParameter = variant->get<std::string>();
    }
    // At least one sample is required: AudioSystem reads sample 0 of an event without checking
    // that it exists.
    const Json* samples = field("samples");
    if (!samples || !samples->is_array() || samples->empty()) {
        error = named + ": field \"samples\" must be a non-empty list of file names";
        return false;
    }
    for (const Json& s : *samples) {
        if (!s.is_string() || !isSafeRelativeName(s.get<std::string>())) {
            error = named + ": field \"samples\" must hold file names inside the bank's folder";
            return false;
        }
        std::string name = s.get<std::string>();
        // With events listing [a.wav, b.wav] and then [b.wav], the bank holds two samples and the
        // events get the indices 0, 1 and 1. A name repeated within one event keeps both places,
        // so each still counts as a variant.
        auto found = sampleIndex.find(name);
        if (found == sampleIndex.end()) {
            SampleData data;
            std::string why;
            if (!readWavFile(folder + "/" + name, data, why)) {
                error = named + ": sample \"" + name + "\": " + why;
                return false;
            }
            if (data.count() == 0) {
                error = named + ": sample \"" + name + "\": no frames";
                return false;
            }
            bank.samples.push_back(std::move(data));
            found = sampleIndex.emplace(name, int(bank.samples.size()) - 1).first;
        }
        event.samples.push_back(found->second);
    }
    return true;
}

} // namespace

bool readBankFile(const std::string& path, BankData& out, std::string& error)
{
    out = BankData();
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open file";
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The last argument turns exceptions off; a syntax error comes back as a discarded value
    // instead.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return false;
    }
    auto format = root.find("format");
    auto version = root.find("version");
    if (format == root.end() || !format->is_string() || *format != kFormatName) {
        error = std::string("field \"format\" must be \"") + kFormatName + "\"";
        return false;
    }
    // The number must be written as an integer: 1 passes, 1.0 does not.
    if (version == root.end() || !version->is_number_integer() || *version != kFormatVersion) {
        error = "field \"version\" must be " + std::to_string(kFormatVersion);
        return false;
    }
    auto buses = root.find("buses");
    if (buses == root.end() || !buses->is_array()) {
        error = "field \"buses\" must be a list of names";
        return false;
    }
    for (const Json& b : *buses) {
        if (!b.is_string() || b.get<std::string>().empty()) {
            error = "field \"buses\" must be a list of names";
            return false;
        }
        out.buses.push_back(b.get<std::string>());
    }
    // An empty list is accepted, so a bank may declare nothing but buses.
    auto events = root.find("events");
    if (events == root.end() || !events->is_array()) {
        error = "field \"events\" must be a list";
        return false;
    }
    std::string folder = folderOf(path);
    std::map<std::string, int> sampleIndex;
    for (size_t i = 0; i < events->size(); ++i) {
        BankEvent event;
        std::string where = "events[" + std::to_string(i) + "]";
        if (!readEvent((*events)[i], where, out.buses, folder, sampleIndex, out, event, error)) {
            // Earlier events and samples are already in out by now; clearing it keeps a half-read
            // bank from the caller.
            out = BankData();
            return false;
        }
        // AudioSystem compares a new bank only with events loaded before it, so a path repeated
        // inside one bank has to be caught here.
        for (const BankEvent& other : out.events) {
            if (other.path == event.path) {
                error = where + " (\"" + event.path + "\"): path listed twice";
                out = BankData();
                return false;
            }
        }
        out.events.push_back(std::move(event));
    }
    return true;
}
