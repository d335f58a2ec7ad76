// soundgen: makes the sample sounds of the game's data and the banks that list
// them. Every sound is synthesised (tones, sweeps, noise bursts; the music as
// short looping phrases) from a seed derived from its event path, so the output
// is the same on every run and every machine. Usage: soundgen <output folder>.
//
// The banks follow docs/audio-banks.md. The event list here is the data's
// truth; the audio tests check that every event the game asks for is in it.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/world/EntityKind.h"

namespace {

constexpr int kRate = 22050;                 // frames per second
constexpr double kPi = 3.14159265358979323846;
constexpr float kPeak = 0.6f;                // loudest sample, full scale = 1
constexpr double kOneShotFade = 0.05;        // seconds
constexpr double kLoopFade = 0.15;           // seconds
constexpr double kMusicFade = 1.0;           // seconds
constexpr double kMusicBeat = 0.25;          // seconds per eighth note (120 bpm)
constexpr int kMusicSteps = 16;              // eighth notes per loop (4 s)

enum class Kind { Blip, Sweep, Noise, Impact, Loop, Music, Silence };

struct GenEvent {
    std::string              path;
    std::string              bank;      // "Master", "SFX" or "Music"
    Kind                     kind;
    int                      variants = 1;
    std::vector<std::string> parameters;
    std::string              variantParameter;
};

// A small deterministic generator (xorshift), seeded per sound.
struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed ? seed : 0x9E3779B9u) {}
    uint32_t next() { s ^= s << 13; s ^= s >> 17; s ^= s << 5; return s; }
    float unit() { return float(next() & 0xFFFFFF) / float(0x1000000); }  // [0, 1)
    float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
};

// The level files' name of an entity kind ("" for none).
const char* kindName(EntityKind kind)
{
    for (const EntityKindEntry& e : kEntityTypeNames)
        if (e.id == kind) return e.name;
    return "";
}

uint32_t hashOf(const std::string& text, int variant)
{
    uint32_t h = 2166136261u;   // FNV-1a
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return (h ^ uint32_t(variant + 1)) * 16777619u;
}

using Buffer = std::vector<float>;

size_t framesOf(double seconds) { return size_t(seconds * kRate); }

// A decaying envelope with a short attack so nothing clicks.
float envelope(double t, double length, double attack = 0.005)
{
    if (t < attack) return float(t / attack);
    double rest = (t - attack) / std::max(1e-6, length - attack);
    return float(std::max(0.0, 1.0 - rest) * std::max(0.0, 1.0 - rest));
}

Buffer blip(Rng& rng)
{
    double length = rng.range(0.08f, 0.2f);
    double f = rng.range(440.0f, 1200.0f);
    double f2 = f * (rng.unit() < 0.5f ? 1.5 : 1.25);
    Buffer b(framesOf(length));
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        double freq = t < length * 0.5 ? f : f2;
        b[i] = float(std::sin(2 * kPi * freq * t)) * envelope(t, length);
    }
    return b;
}

Buffer sweep(Rng& rng)
{
    double length = rng.range(0.15f, 0.45f);
    double f0 = rng.range(150.0f, 900.0f);
    double f1 = rng.range(150.0f, 1500.0f);
    Buffer b(framesOf(length));
    double phase = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        double freq = f0 + (f1 - f0) * (t / length);
        phase += 2 * kPi * freq / kRate;
        // A little square in the sine gives it an edge.
        double s = 0.7 * std::sin(phase) + 0.3 * (std::sin(phase) >= 0 ? 1.0 : -1.0);
        b[i] = float(s) * envelope(t, length);
    }
    return b;
}

Buffer noise(Rng& rng, double length, double smoothing)
{
    Buffer b(framesOf(length));
    float low = 0.0f;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        float white = rng.range(-1.0f, 1.0f);
        low += float(smoothing) * (white - low);
        b[i] = low * envelope(t, length, 0.002) * float(1.0 / std::sqrt(smoothing));
    }
    return b;
}

Buffer impact(Rng& rng)
{
    double length = rng.range(0.25f, 0.6f);
    Buffer b = noise(rng, length, rng.range(0.05f, 0.3f));
    double f = rng.range(50.0f, 120.0f);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        b[i] = 0.6f * b[i] + 0.6f * float(std::sin(2 * kPi * f * t * (1.0 - 0.5 * t / length))) * envelope(t, length);
    }
    return b;
}

// One second that loops without a seam: whole cycles of both tones.
Buffer loopTone(Rng& rng)
{
    double length = 1.0;
    int cycles = int(rng.range(110.0f, 440.0f));
    int wobble = int(rng.range(3.0f, 9.0f));
    Buffer b(framesOf(length));
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        double tremolo = 0.75 + 0.25 * std::sin(2 * kPi * wobble * t);
        b[i] = float(std::sin(2 * kPi * cycles * t) * tremolo);
    }
    return b;
}

// A phrase of lead notes over a bass line, the same length every time so that
// variants of a track can take over from one another mid-loop.
Buffer musicPhrase(Rng& rng, int variant)
{
    static const int kScale[] = {0, 2, 3, 5, 7, 8, 10, 12};
    double root = 110.0 * std::pow(2.0, int(rng.range(0.0f, 7.0f)) / 12.0);
    double stepLength = kMusicBeat;
    Buffer b(framesOf(stepLength * kMusicSteps));
    int notes[kMusicSteps];
    for (int& n : notes) n = kScale[rng.next() % 8];
    double density = 0.5 + 0.15 * variant;   // later variants play busier
    for (int step = 0; step < kMusicSteps; ++step) {
        bool lead = rng.unit() < density;
        double freq = root * 2.0 * std::pow(2.0, notes[step] / 12.0);
        double bassFreq = root * 0.5 * std::pow(2.0, (step / 4 % 2 ? 5 : 0) / 12.0);
        size_t start = framesOf(step * stepLength);
        for (size_t i = 0; i < framesOf(stepLength); ++i) {
            double t = double(i) / kRate;
            double tt = double(start + i) / kRate;
            double s = 0.45 * std::sin(2 * kPi * bassFreq * tt) * (1.0 - 0.5 * t / stepLength);
            if (lead) s += 0.35 * (std::sin(2 * kPi * freq * tt) >= 0 ? 1.0 : -1.0) * envelope(t, stepLength);
            b[start + i] += float(s);
        }
    }
    return b;
}

Buffer synthesise(const GenEvent& e, int variant)
{
    Rng rng(hashOf(e.path, variant));
    switch (e.kind) {
    case Kind::Blip: return blip(rng);
    case Kind::Sweep: return sweep(rng);
    case Kind::Noise: return noise(rng, rng.range(0.1f, 0.35f), rng.range(0.2f, 0.9f));
    case Kind::Impact: return impact(rng);
    case Kind::Loop: return loopTone(rng);
    case Kind::Music: return musicPhrase(rng, variant);
    case Kind::Silence: return Buffer(framesOf(kMusicBeat * kMusicSteps), 0.0f);
    }
    return Buffer();
}

std::vector<uint8_t> wavBytes(const Buffer& samples)
{
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    float scale = peak > 0.0f ? kPeak / peak : 0.0f;
    std::vector<uint8_t> out;
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { out.push_back(uint8_t(v)); out.push_back(uint8_t(v >> 8)); };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    uint32_t dataBytes = uint32_t(samples.size() * 2);
    tag("RIFF"); u32(36 + dataBytes); tag("WAVE");
    tag("fmt "); u32(16); u16(1); u16(1); u32(kRate); u32(kRate * 2); u16(2); u16(16);
    tag("data"); u32(dataBytes);
    for (float s : samples) {
        long v = std::lround(std::clamp(s * scale, -1.0f, 1.0f) * 32767.0f);
        u16(uint16_t(int16_t(v)));
    }
    return out;
}

// Written beside and renamed into place, so that a reader never sees half a
// file; the temporary name is the process's own, as two build folders may run
// the tool at once.
bool writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::path temp = path;
    temp += ".tmp" + std::to_string(getpid());
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        if (!f.write(bytes.data(), std::streamsize(bytes.size()))) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    return !ec;
}

std::string sampleName(const std::string& path, int variant)
{
    std::string name = path;
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    return "samples/" + name + "_" + std::to_string(variant) + ".wav";
}

bool isLooping(Kind k) { return k == Kind::Loop || k == Kind::Music || k == Kind::Silence; }

std::vector<GenEvent> eventList()
{
    std::vector<GenEvent> list;
    auto sfx = [&](const std::string& path, Kind kind) { list.push_back({path, "SFX", kind, 1, {}, ""}); };
    auto hud = [&](const char* path, Kind kind) { list.push_back({path, "Master", kind, 1, {}, ""}); };
    auto variants = [&](const char* path, Kind kind, const char* parameter, int count) {
        list.push_back({path, "SFX", kind, count, {parameter}, parameter});
    };

    // Interface and HUD.
    for (const char* p : {"menu/back", "menu/toggle", "menu/confirm", "menu/confirmBig", "menu/invalid",
                          "menu/pause", "menu/unpause", "menu/game_title", "hud/tutorial/abilityPickup",
                          "hud/game/arena_intro", "hud/game/level_complete_1", "hud/game/level_complete_2",
                          "hud/game/stage_complete_arena", "hud/game/stage_complete_basic",
                          "hud/tutorial/activate", "hud/levelclear/bonus", "hud/levelclear/penalty",
                          "hud/levelclear/rank", "hud/levelclear/rank_a", "hud/levelclear/rank_s",
                          "hud/levelselect/unlock", "talkie/advance"})
        hud(p, Kind::Blip);
    hud("hud/levelclear/woosh", Kind::Noise);
    list.push_back({"hud/levelclear/blip", "Master", Kind::Blip, 1, {"intensity"}, ""});
    hud("talkie/screenshake", Kind::Impact);
    // The voices of the talkie scenes, "talkie/" + speaker + "/" + mood, for
    // every pair that speaks in a script (dodov's "worried" never does).
    for (const char* p : {"talkie/dodov/angry", "talkie/dodov/concerned", "talkie/dodov/confident",
                          "talkie/dodov/confused", "talkie/dodov/exhausted", "talkie/dodov/eyeroll",
                          "talkie/dodov/flirty", "talkie/dodov/neutral", "talkie/zid/angry", "talkie/zid/angry2",
                          "talkie/zid/bashful", "talkie/zid/confident", "talkie/zid/cosmic", "talkie/zid/eyeroll",
                          "talkie/zid/happy", "talkie/zid/sad", "talkie/reruvu/happy", "talkie/reruvu/worried"})
        hud(p, Kind::Sweep);
    // The cutscenes' sounds, "cutscene/" + the string of each "sfx" event the
    // rigs of tools/skelgen raise.
    for (const char* p : {"cutscene/intro/whoosh", "cutscene/postboss1/crash", "cutscene/postboss2/cheer",
                          "cutscene/outro/sparkle", "cutscene/outro/cheer"})
        hud(p, Kind::Sweep);
    for (const char* p : {"cutscene/intro/robot_alarm", "cutscene/postboss2/rumble", "cutscene/postboss3/topple",
                          "cutscene/postboss3/clang"})
        hud(p, Kind::Impact);

    // Game sounds.
    for (const char* p : {"trap/checkpoint/activate", "enemy/alert", "enemy/armourRecharge", "enemy/spawn",
                          "player/abilityPickup", "player/level_intro", "player/nope", "player/shoot_nope",
                          "player/shoot_ready", "player/special_empty", "player/super_ready", "player/shoot_empty",
                          "player/powerup/health_pickup", "player/powerup/normal_pickup", "player/jump",
                          "player/aerial_dash", "player/dash", "player/uppercut", "player/super",
                          "trap/dashPortal/activate", "trap/dashpad/dash", "trap/jumppad/jump",
                          "trap/spikes/activate", "trap/spikes/deactivate", "trap/disolvingPlatform/reappear",
                          "enemy/smasher/charge_startup", "enemy/driller/charge"})
        sfx(p, Kind::Sweep);
    for (const char* p : {"enemy/armourBreak", "enemy/superbeam_hit", "enemy/twitch", "player/crush",
                          "player/bullet_eater", "player/hit", "player/land", "player/parry", "player/drill",
                          "trap/destroywall/kill", "trap/disolvingPlatform/disappear",
                          "trap/disolvingPlatform/trigger", "trap/spikes/trigger", "enemy/smasher/smash",
                          "enemy/driller/impact"})
        sfx(p, Kind::Impact);
    for (const char* p : {"enemy/laserbeam_attack", "enemy/laserbeam_charge", "player/hover", "player/shoot_charge",
                          "player/powerup/health_activeLoop", "enemy/charger/charge", "enemy/driller/drill"})
        sfx(p, Kind::Loop);
    // The enemies' own: the grunts' wind-up and dash, the blaster's charge and
    // shot, and every kind's turn, jump, drop and landing of the generic
    // actions ("enemy/" + kind + "/turn" ...).
    for (const char* p : {"enemy/grunt/charge", "enemy/big_grunt/charge", "enemy/blaster/charge"})
        sfx(p, Kind::Sweep);
    for (const char* p : {"enemy/grunt/attack", "enemy/big_grunt/attack", "enemy/blaster/shoot"})
        sfx(p, Kind::Noise);
    // The fliers': the drones' charges, shots, rams and lock-on alert, and the
    // follow drone's turbo, held while it lasts.
    for (const char* p : {"enemy/blaster_drone/charge", "enemy/dash_drone/charge", "enemy/follow_drone/alert"})
        sfx(p, Kind::Sweep);
    for (const char* p : {"enemy/blaster_drone/attack", "enemy/dash_drone/attack"}) sfx(p, Kind::Noise);
    sfx("enemy/follow_drone/follow", Kind::Loop);
    // The ground kinds' wind-ups, shots and slams; the rolls, spins and runs
    // are held by their actions, so they loop.
    for (const char* p : {"enemy/rolly/charge", "enemy/pokey/charge", "enemy/turrethead/shoot_charge",
                          "enemy/turrethead/blast_charge", "enemy/tank/shoot_charge", "enemy/tank/smash_charge",
                          "enemy/smasher/charge_jump"})
        sfx(p, Kind::Sweep);
    for (const char* p : {"enemy/pokey/spike", "enemy/turrethead/shoot_attack", "enemy/turrethead/shoot_recovery",
                          "enemy/turrethead/blast_attack", "enemy/tank/shoot_attack"})
        sfx(p, Kind::Noise);
    for (const char* p : {"enemy/pokey/kill", "enemy/tank/smash_attack", "enemy/smasher/charge_slam"})
        sfx(p, Kind::Impact);
    for (const char* p : {"enemy/dasher/charge", "enemy/dasher/float", "enemy/flamethrower/charge",
                          "enemy/moonwalker/charge", "enemy/moonwalker/shoot_charge"})
        sfx(p, Kind::Sweep);
    sfx("enemy/moonwalker/shoot_attack", Kind::Noise);
    for (const char* p : {"enemy/rolly/roll", "enemy/pokey/spin", "enemy/smasher/charge_run", "enemy/dasher/attack",
                          "enemy/flamethrower/attack"})
        sfx(p, Kind::Loop);
    // The boss: its wind-ups rise, its blows and volleys crack, its roar and
    // summon rumble as loops do.
    for (const char* p : {"enemy/boss/bullethell_charge", "enemy/boss/dash_charge", "enemy/boss/smash_charge",
                          "enemy/boss/stomp_charge", "enemy/boss/liftoff", "enemy/boss/fly"})
        sfx(p, Kind::Sweep);
    for (const char* p : {"enemy/boss/bullethell_attack", "enemy/boss/bulletrain", "enemy/boss/dash_attack"})
        sfx(p, Kind::Noise);
    for (const char* p : {"enemy/boss/armour_break", "enemy/boss/stomp_attack", "enemy/boss/kill"})
        sfx(p, Kind::Impact);
    for (const char* p : {"enemy/boss/roar", "enemy/boss/summon"}) sfx(p, Kind::Noise);
    for (EntityKind kind : kEnemyKinds) {
        const std::string prefix = std::string("enemy/") + kindName(kind) + "/";
        sfx(prefix + "turn", Kind::Blip);
        sfx(prefix + "jump", Kind::Sweep);
        sfx(prefix + "fallthru", Kind::Sweep);
        sfx(prefix + "land", Kind::Impact);
    }
    list.push_back({"player/shoot", "SFX", Kind::Noise, 1, {"heat"}, ""});
    variants("enemy/spawn_land", Kind::Impact, "index", 3);
    variants("enemy/hit", Kind::Impact, "stun", 5);
    variants("explode", Kind::Impact, "index", 3);
    variants("player/airpunch", Kind::Noise, "index", 3);
    variants("player/punch", Kind::Noise, "index", 5);
    variants("player/kill", Kind::Impact, "index", 2);

    // Music: the menu and results, the worlds (by stage progression), the
    // cutscenes (by section) and the talkie scenes (by mood; mood 0 is silence).
    auto music = [&](const std::string& path, int count, std::vector<std::string> parameters) {
        std::string variant = parameters.front();
        list.push_back({path, "Music", Kind::Music, count, std::move(parameters), variant});
    };
    for (const char* track : {"Menu", "levelclear", "World01", "World02", "World03", "World04", "World01_Boss"})
        music(std::string("music/") + track, 4, {"progression", "intensity", "multiplier"});
    for (const char* key : {"1_intro", "2_postboss1", "3_postboss2", "4_postboss3", "5_outro"})
        music(std::string("cutscene/") + key + "/music", 3, {"cutsceneindex"});
    music("talkie/music", 4, {"talkieindex"});
    return list;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <output folder>\n");
        return 2;
    }
    std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out / "samples", ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    std::vector<GenEvent> events = eventList();
    for (const char* bankName : {"Master", "Music", "SFX"}) {
        nlohmann::ordered_json bank;
        bank["format"] = "quelvaro-bank";
        bank["version"] = 1;
        bank["buses"] = std::string(bankName) == "Music" ? nlohmann::ordered_json::array({"Music"})
                                                          : nlohmann::ordered_json::array({"SFX"});
        bank["events"] = nlohmann::ordered_json::array();
        for (const GenEvent& e : events) {
            if (e.bank != bankName) continue;
            nlohmann::ordered_json je;
            je["path"] = e.path;
            je["bus"] = e.bank == "Music" ? "Music" : "SFX";
            je["loop"] = isLooping(e.kind);
            je["fadeOut"] = e.kind == Kind::Music ? kMusicFade : isLooping(e.kind) ? kLoopFade : kOneShotFade;
            if (!e.parameters.empty()) je["parameters"] = e.parameters;
            if (!e.variantParameter.empty()) je["variantParameter"] = e.variantParameter;
            je["samples"] = nlohmann::ordered_json::array();
            for (int v = 0; v < e.variants; ++v) {
                std::string name = sampleName(e.path, v);
                bool silent = e.path == "talkie/music" && v == 0;
                GenEvent source = e;
                if (silent) source.kind = Kind::Silence;
                std::vector<uint8_t> wav = wavBytes(synthesise(source, v));
                if (!writeFile(out / name, std::string(wav.begin(), wav.end()))) {
                    std::fprintf(stderr, "soundgen: cannot write %s\n", (out / name).c_str());
                    return 1;
                }
                je["samples"].push_back(name);
            }
            bank["events"].push_back(je);
        }
        std::filesystem::path bankPath = out / (std::string(bankName) + ".bank");
        if (!writeFile(bankPath, bank.dump(2) + "\n")) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", bankPath.c_str());
            return 1;
        }
    }
    return 0;
}
