// The element names through which skins create the panel's own controls.
#pragma once

namespace controls {

// Registers "Node", "NodeBox", "GroupBox", "MixerBox", "EndPoint",
// "VolumeCtrl", "LevelMeter", "MenuButton", "MixerMatrix" and "VolumeCtrlEX"
// with the toolkit's control factory (exact, case-sensitive names). Every
// window that builds a skin needs this done once first; doing it again is
// harmless.
void RegisterPanelControls();

}  // namespace controls
