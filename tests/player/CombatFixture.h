#pragma once
// The combat tests' fixture: the player's fixture level with the sample data
// behind the store (the attack table, the player's rig) and the silent audio
// service with the sample banks, so the sounds a step starts can be counted.
// The save data's abilities are the test's to set; the earlier save data comes
// back afterwards.

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "game/save/SaveData.h"
#include "platform/audio/AudioSystem.h"
#include "tests/player/PlayerFixture.h"
#include "tests/support/SampleStore.h"

namespace player_test {

class CombatTest : public PlayerTest {
protected:
    void SetUp() override
    {
        Audio::init(silentAudio());
        sample_ = std::make_unique<testing_support::SampleStore>(); // loads the banks too
        PlayerTest::SetUp();
        saved_ = currentSaveData();
        unlock({});
    }
    void TearDown() override
    {
        currentSaveData() = saved_;
        sample_.reset();
        Audio::shutdown();
    }

    static AudioSystemSettings silentAudio()
    {
        AudioSystemSettings s;
        s.output = AudioSystemSettings::Output::Silent;
        return s;
    }

    // Exactly these abilities are unlocked.
    static void unlock(std::initializer_list<const char*> abilities)
    {
        for (const char* a : kAbilityNames) currentSaveData().setAbility(a, false);
        for (const char* a : abilities) currentSaveData().setAbility(a, true);
    }

    // How many sounds of the event the last step started.
    static int played(const std::string& path)
    {
        int n = 0;
        for (const SoundInstance& s : Audio::instances())
            if (s.eventPath == path && s.ownerKey == 0 && s.frameStamp == Audio::audioFrame()) ++n;
        return n;
    }
    // Whether the entity kept the event's sustained sound alive in the last step.
    static bool sustained(const std::string& path)
    {
        for (const SoundInstance& s : Audio::instances())
            if (s.eventPath == path && s.ownerKey != 0 && s.frameStamp == Audio::audioFrame()) return true;
        return false;
    }

    // One step with a button pressed (and released on the next step).
    void press(Keys keys) { step(keys); }

    testing_support::SampleStore& sample() { return *sample_; }

private:
    std::unique_ptr<testing_support::SampleStore> sample_;
    SaveData                                      saved_;
};

} // namespace player_test
