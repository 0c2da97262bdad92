// The scene component that starts a level: picks the level track, seeds the shared generator, resolves the saved
// progression to a level, has the builder build it, finishes the board (dock, zoning, tutorial), times the load and
// announces it with LevelLoaded one frame later. In the main menu it only reads the track.
#pragma once

#include "foundation/conditions/ConditionsSettingsContainer.h"
#include "levels/builder/LevelBuilderConfigSO.h"
#include "levels/data/LevelFunnelSO.h"
#include "levels/data/MechanicDescriptorRegistry.h"
#include "levels/providers/LevelProvider.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace levels {

// Settings of the board that the loader carries for it.
struct GameplaySettings {
    // Where a box's balls appear relative to their slot.
    platform::Vector3 BallSpawnOffset{};
};

class LevelLoader : public platform::Component {
public:
    static constexpr const char* LevelEditorOverrideLevelPathKey = "LevelEditor_OverrideLevelPath";
    static constexpr const char* OverrideTrackEnableKey = "Debug_OverrideLevelTrackEnable";
    static constexpr const char* OverrideTrackKey = "Debug_OverrideLevelTrack";

    bool MainMenu = false;
    std::shared_ptr<LevelProvider> _levelProvider;
    LevelBuilderConfigSO BuilderConfig;
    bool EditorOverrideLevelEnabled = false;
    int EditorOverrideLevelDataIndex = 0;
    bool InitRandomFromLevel = true;
    int CurrentLevelIndex = 0;
    bool Looping = false;
    bool TutoLevel = false;
    bool IsHardLevel = false, IsVeryHardLevel = false;
    std::string ActiveLevelDataName;
    std::string CurrentLevelName;
    std::shared_ptr<const Data::FeaturesDataSO> FeaturesData;
    bool _bigDockOverride = false;
    int MagnetTutorialLevel = 5, ShuffleTutorialLevel = 8, CannonTutorialLevel = 11;
    std::shared_ptr<const Data::UnlockProgressionSO> UnlockProgression;
    std::shared_ptr<const levels::GameplaySettings> GameplaySettings = std::make_shared<levels::GameplaySettings>();
    // One settings asset per condition kind of the level set; none until the mechanics bring theirs.
    std::shared_ptr<const Kettlevane::Essentials::ConditionsSettingsContainer> ConditionsSettingsContainer;

    const std::shared_ptr<LevelProvider>& LevelProviderInstance() const { return _levelProvider; }
    static const std::shared_ptr<Data::MechanicDescriptorRegistry>& RuntimeDescriptorRegistry();

    void Initialize();
    void LoadLevel();
    void InitializeBuiltLevel(platform::SceneObject* root, const Data::LevelDataSO& levelData);
    void SpawnTutorial(platform::SceneObject* root, Data::TutorialType tutorialType);

    // Testing operations; they act only while debug access is granted and answer whether they did.
    bool NextLevel(int number);
    bool PrevLevel(int number);
    bool NextBucket();
    bool PreviousBucket();
    bool CurrentBucketStart();
    void FindCurrentBucket(int level, int& bucket, int& count);

    // The built level's root, while it exists.
    platform::SceneObject* LevelRoot() const { return _levelRoot.Get(); }
    // The frame on which LevelLoaded was sent, if it was.
    std::optional<std::int64_t> LevelLoadedFrame() const { return _levelLoadedFrame; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void SceneLoader();
    void StartLevelReady(bool hard, bool veryHard);
    bool DebugAccess(const char* operation) const;
    void SaveAndReload(int currentLevel);

    platform::Handle<platform::SceneObject> _levelRoot;
    std::optional<std::int64_t> _readyAfterFrame;
    std::optional<std::int64_t> _levelLoadedFrame;
    bool _readyHard = false, _readyVeryHard = false;
};

} // namespace levels
