// The names the panel's controls give assistive technology for its channels
// and routes, from the text table of the current language (English where it
// has no entry): "Input 1", "Virtual recording 2", "Input 1 to Output 2".
#pragma once

#include "toolkit/base/CStdString.h"

namespace controls {

// A source by its end point group (1 device inputs, 2 playback) and index from 0.
CStdString SourceName(int group, int index);
// A destination by its row from 0: the device outputs, then virtual recording.
CStdString DestinationName(int row);
// A mixer cell: "source to destination".
CStdString CellName(const CStdString& source, const CStdString& destination);
// A routing node: "source to destination, level 100 %".
CStdString NodeName(const CStdString& source, const CStdString& destination, unsigned level);
// A level of 0-100 as a percentage.
CStdString PercentText(unsigned level);
// A figure in dB ("-12.3" reads "-12.3 dB").
CStdString DecibelText(const CStdString& figure);

}  // namespace controls
