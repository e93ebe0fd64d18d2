/*
 * Builds the platform objects in their declaration order, the later ones taking their paths from
 * the data folder that folders_ settled on. Attaching to a window is a separate last step, run by
 * the constructors or by a later caller.
 */
#include "engine/platform/PlatformServices.h"

namespace Engine {
namespace {

// Lets the initialiser of settings_ create the folders before the settings, preferences and device
// id use them; this relies on folders_ being declared first.
const Folders& Created(const Folders& folders)
{
    folders.EnsureCreated();
    return folders;
}

} // namespace

PlatformServices::PlatformServices(const Options& options)
    : folders_(options.dataFolder),
      settings_(Settings::Load(Created(folders_).DataFolder() / Settings::FileName, options.settingsOverrides)),
      preferences_(std::make_unique<PreferencesStore>(folders_.DataFolder() / PreferencesFileName)),
      deviceId_(folders_.DataFolder())
{
    if (options.windowMode) AttachWindow();
}

PlatformServices::PlatformServices(const Options& options, const std::vector<std::filesystem::path>& machineIdFiles)
    : folders_(options.dataFolder),
      settings_(Settings::Load(Created(folders_).DataFolder() / Settings::FileName, options.settingsOverrides)),
      preferences_(std::make_unique<PreferencesStore>(folders_.DataFolder() / PreferencesFileName)),
      deviceId_(machineIdFiles, folders_.DataFolder())
{
    if (options.windowMode) AttachWindow();
}

void PlatformServices::AttachWindow()
{
    shareSheet_.SetLaunchEnabled(true);
    haptics_.AttachGameControllers();
}

} // namespace Engine
