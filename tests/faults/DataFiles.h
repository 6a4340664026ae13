// The panel's two data files around one row: written with known content
// before the panel starts, and checked whole after it ended.
#pragma once

#include <string>
#include <vector>

#include "simulator/VQT7Sim.h"

namespace faults {

class DataFiles {
public:
    // Channel names in some slots, and front-panel settings unlike the factory's.
    bool Seed();
    // An empty string when both files are whole: "cn.chn" 2000 bytes as
    // seeded (nothing edits names in a row); "hwsetting.hwqt7" 172 bytes,
    // either as seeded or the front panel the device ends with (the panel
    // stores what it read back). Otherwise what is wrong.
    std::string CheckWhole(const vqt7sim::DeviceState& device) const;

private:
    std::vector<char> names_;
    std::vector<char> settings_;
};

}  // namespace faults
