// The entries of the text table. Ids read "window-or-area.what"; names for
// assistive technology start with "name.", descriptions with "description.".
#include "ui/texts/PanelTexts.h"

namespace texts {

namespace {

// Holds the panel's wording in two languages and composes longer phrases from it. A request goes
// from an id through Find, which picks the language's column, to Fill, which puts the arguments in
// place of the numbered placeholders; Format joins the two steps, and the name functions at the
// end choose an id and arguments for Format. Arguments are matched by number, so both columns of
// an entry must give {1}, {2} and so on the same meaning, though their order in the sentence may
// differ. Ids must be unique, because the search stops at the first match.
constexpr Entry Table[] = {
    // The main window's title bar and menus.
    {L"title.product", L"Audio Controller", L"音频控制器"},
    {L"title.menu", L"Menu", L"菜单"},
    {L"title.minimize", L"Minimize", L"最小化"},
    {L"title.maximize", L"Maximize", L"最大化"},
    {L"title.restore", L"Restore", L"还原"},
    {L"title.close", L"Close", L"关闭"},
    {L"menu.file", L"File", L"文件"},
    {L"menu.view", L"View", L"视图"},
    {L"menu.settings", L"Settings", L"设置"},
    {L"menu.about", L"About", L"关于"},
    {L"view.routing", L"Routing view", L"路由视图"},
    {L"view.matrix", L"Mixer matrix view", L"矩阵混音视图"},
    {L"tray.tooltip", L"Tessaly V-QT7 Audio Control Panel", L"Tessaly V-QT7音频控制面板"},
    {L"tray.show", L"Show", L"显示"},
    {L"tray.exit", L"Exit", L"退出"},

    // Sections, rows and the routing graph.
    {L"section.deviceInputs", L"Device Inputs", L"硬件输入"},
    {L"section.playback", L"Application Playback", L"软件播放"},
    {L"section.deviceOutputs", L"Device Outputs", L"硬件输出"},
    {L"section.virtualRecording", L"Virtual Recording", L"虚拟录制"},
    {L"routing.stereoPair", L"Stereo pair", L"立体声对"},
    {L"routing.micIn", L"Mic In {1}", L"话筒输入 {1}"},
    {L"routing.auxIn", L"Aux In {1}", L"辅助输入 {1}"},
    {L"routing.input", L"Input {1}", L"输入 {1}"},
    {L"routing.playback", L"Playback {1}", L"播放 {1}"},
    {L"meters.clip", L"CLIP", L"削波"},
    {L"meters.clearClips", L"Clear clip indicators", L"清除削波指示"},

    // The front panel and the device information.
    {L"front.input1", L"INPUT 1", L"输入 1"},
    {L"front.gain", L"GAIN", L"增益"},
    {L"front.mute", L"MUTE", L"静音"},
    {L"front.phantom", L"Phantom power", L"幻象电源"},
    {L"front.gainReadout", L"Mic 1: {1}dB", L"话筒 1: {1}dB"},
    {L"front.outputs", L"OUTPUTS", L"输出"},
    {L"front.outputs12", L"OUT 1/2", L"输出 1/2"},
    {L"front.outputs34", L"OUT 3/4", L"输出 3/4"},
    {L"front.add4dBu", L"+4 dBu output level", L"+4dBu 输出电平"},
    {L"info.device", L"DEVICE", L"设备"},
    {L"info.serial", L"SN: {1}", L"序列号: {1}"},
    {L"info.sampleRate", L"Sample Rate: {1}Hz", L"采样率: {1}Hz"},
    {L"info.bufferSize", L"| Buffer Size: {1}samples{2}", L"| 缓冲区大小: {1}samples{2}"},
    {L"info.safe", L" / safe", L" / 安全模式"},

    // The main window without a device.
    {L"none.title", L"No V-QT7 connected", L"未连接 V-QT7"},
    {L"none.hint", L"Plug your V-QT7 into a USB port: the control panel opens as soon as it is connected.",
     L"请将 V-QT7 连接到 USB 端口，连接后控制面板会自动打开。"},

    // The loading window.
    {L"loading.message", L"Device connected, loading its settings", L"设备已连接，正在载入设置"},

    // The settings window.
    {L"settings.title", L"Hardware Configuration", L"硬件配置"},
    {L"settings.buffer", L"Buffer", L"缓冲区"},
    {L"settings.sampleRate", L"Sample rate:", L"采样率:"},
    {L"settings.asioBufferSize", L"ASIO buffer size:", L"ASIO缓冲区大小:"},
    {L"settings.safeMode", L"Safe mode", L"安全模式"},
    {L"settings.format", L"Format", L"格式"},
    {L"settings.input", L"Input:", L"输入:"},
    {L"settings.output", L"Output:", L"输出:"},
    {L"settings.clockSource", L"Clock source", L"时钟源"},
    {L"settings.internalClock", L"V-QT7 Inner Clock", L"V-QT7 内部时钟"},
    {L"settings.spdifClock", L"V-QT7 S/PDIF Clock", L"V-QT7 S/PDIF 时钟"},
    {L"settings.rateItem", L"{1} Hz", L"{1} Hz"},
    {L"settings.bufferItem", L"{1} samples", L"{1} 采样"},
    {L"settings.formatItem", L"{1} channels, {2} bits", L"{1} 通道, {2} 位"},
    {L"settings.inputLatency", L"Input Latency:{1} samples({2}.{3}ms)", L"输入延时:{1} samples({2}.{3}ms)"},
    {L"settings.outputLatency", L"Output Latency:{1} samples({2}.{3}ms)", L"输出延时:{1} samples({2}.{3}ms)"},
    {L"settings.asioNotActive", L"ASIO not active", L"ASIO 未启用"},
    {L"settings.asioDsd", L"ASIO active(DSD Mode)", L"ASIO 已启用(DSD 模式)"},
    {L"settings.asioPcm", L"ASIO active(PCM Mode)", L"ASIO 已启用(PCM 模式)"},
    {L"settings.clockStable", L"stable", L"稳定"},
    {L"settings.clockNotValid", L"not valid", L"无效"},

    // Message boxes and file dialogs.
    {L"box.apiNotFound", L"API DLL not found", L"未找到 API DLL"},
    {L"box.apiIncompatible", L"API DLL version not compatible", L"API DLL 版本不兼容"},
    {L"box.apiLoadFailed", L"Load API DLL failed.", L"载入 API DLL 失败。"},
    {L"box.windowFailed", L"The main window could not be created.\n\nError {1}: {2}", L"无法创建主窗口。\n\n错误 {1}: {2}"},
    {L"box.enumerateFailed", L"Enumerate devices failed.", L"枚举设备失败。"},
    {L"box.openFailed", L"Open device failed.", L"打开设备失败。"},
    {L"box.skinFailed", L"The window layout could not be loaded.\n\nFile: {1}\nReason: {2}",
     L"无法载入窗口布局。\n\n文件: {1}\n原因: {2}"},
    {L"box.skinEmpty", L"it holds no control", L"其中没有控件"},
    {L"box.loadFailed", L"Load from file Failed.", L"从文件导入失败。"},
    {L"box.saveFailed", L"Save Failed.", L"保存失败。"},
    {L"box.connectFirst", L"Connect the V-QT7 to import or export presets.", L"请连接 V-QT7 后再导入或导出预设。"},
    {L"box.deviceGone", L"The V-QT7 was disconnected while the file was being chosen: nothing was saved.",
     L"选择文件时 V-QT7 已断开连接：未保存任何内容。"},
    {L"box.deviceGoneImport", L"The V-QT7 was disconnected while the file was being chosen: nothing was loaded.",
     L"选择文件时 V-QT7 已断开连接：未导入任何内容。"},
    {L"dialog.saveTitle", L"Save To", L"保存到"},
    {L"dialog.presetFiles", L"Text Files(*.cfqt7)", L"文本文件(*.cfqt7)"},
    {L"dialog.allFiles", L"All Files(*.*)", L"所有文件(*.*)"},

    // Channels, for composed names.
    {L"channel.input", L"Input {1}", L"输入 {1}"},
    {L"channel.playback", L"Playback {1}", L"播放 {1}"},
    {L"channel.output", L"Output {1}", L"输出 {1}"},
    {L"channel.virtualRecording", L"Virtual recording {1}", L"虚拟录制 {1}"},

    // Names and descriptions for assistive technology.
    {L"name.sources", L"Sources", L"信号源"},
    {L"name.destinations", L"Destinations", L"目标"},
    {L"name.routing", L"Routing", L"路由"},
    {L"name.matrix", L"Mixer matrix", L"混音矩阵"},
    {L"name.mixerInputs", L"Device inputs mixer", L"硬件输入混音器"},
    {L"name.mixerPlayback", L"Playback mixer", L"软件播放混音器"},
    {L"name.frontInput", L"Input 1", L"输入 1"},
    {L"name.frontOutputs", L"Outputs", L"输出"},
    {L"name.infoBar", L"Device information", L"设备信息"},
    {L"name.phantom1", L"Input 1 48V phantom power", L"输入 1 48V 幻象电源"},
    {L"name.muteInput1", L"Input 1 mute", L"输入 1 静音"},
    {L"name.muteOutputs12", L"Output 1/2 mute", L"输出 1/2 静音"},
    {L"name.muteOutputs34", L"Output 3/4 mute", L"输出 3/4 静音"},
    {L"name.add4dBu12", L"Output 1/2 +4dBu level", L"输出 1/2 +4dBu 电平"},
    {L"name.volumeOutputs12", L"Output 1/2 volume", L"输出 1/2 音量"},
    {L"name.volumeOutputs34", L"Output 3/4 volume", L"输出 3/4 音量"},
    {L"name.gainInput1", L"Input 1 gain", L"输入 1 增益"},
    {L"name.stereoInputs12", L"Inputs 1 and 2 as a stereo pair", L"输入 1 和 2 立体声对"},
    {L"name.stereoInputs34", L"Inputs 3 and 4 as a stereo pair", L"输入 3 和 4 立体声对"},
    {L"name.stereoPlayback12", L"Playback 1 and 2 as a stereo pair", L"播放 1 和 2 立体声对"},
    {L"name.stereoPlayback34", L"Playback 3 and 4 as a stereo pair", L"播放 3 和 4 立体声对"},
    {L"name.stereoPlayback56", L"Playback 5 and 6 as a stereo pair", L"播放 5 和 6 立体声对"},
    {L"name.channelBox.input", L"Name of input {1}", L"输入 {1} 的名称"},
    {L"name.channelBox.playback", L"Name of playback {1}", L"播放 {1} 的名称"},
    {L"name.channelBox.output", L"Name of output {1}", L"输出 {1} 的名称"},
    {L"name.channelBox.virtualRecording", L"Name of virtual recording {1}", L"虚拟录制 {1} 的名称"},
    {L"name.meter", L"{1} level", L"{1} 电平"},
    {L"name.meterNamed", L"{1} level, {2}", L"{1} 电平，{2}"},
    {L"name.cell", L"{1} to {2}", L"{1} 到 {2}"},
    {L"name.node", L"{1} to {2}, level {3} %", L"{1} 到 {2}，电平 {3} %"},
    {L"name.sampleRate", L"Sample rate", L"采样率"},
    {L"name.asioBufferSize", L"ASIO buffer size", L"ASIO缓冲区大小"},
    {L"name.inputFormat", L"Input format", L"输入格式"},
    {L"name.outputFormat", L"Output format", L"输出格式"},
    {L"name.safeMode", L"Safe mode", L"安全模式"},
    {L"name.internalClock", L"V-QT7 Inner Clock", L"V-QT7 内部时钟"},
    {L"name.spdifClock", L"V-QT7 S/PDIF Clock", L"V-QT7 S/PDIF 时钟"},
    {L"name.loadingProgress", L"Loading", L"载入进度"},
    {L"value.decibels", L"{1} dB", L"{1} dB"},
    {L"value.percent", L"{1} %", L"{1} %"},
    {L"description.endPoint", L"Drag onto a destination row to route this source",
     L"拖到目标行以建立此信号源的路由"},
    {L"description.node", L"Drag up or down to set the level", L"上下拖动以调整电平"},
    {L"description.cell", L"Drag up or down to set the level", L"上下拖动以调整电平"},
};

// Indexed by the numeric value of Channel, so the order must stay Input, Playback, Output,
// VirtualRecording. A new enumerator needs an entry at the same position here and in
// ChannelBoxIds, or the lookup reads the wrong id or runs past the end.
const wchar_t* const ChannelIds[] = {L"channel.input", L"channel.playback", L"channel.output",
                                     L"channel.virtualRecording"};
// Follows the same order as ChannelIds; Channel::Output has the value 2 and so reaches
// "name.channelBox.output".
const wchar_t* const ChannelBoxIds[] = {L"name.channelBox.input", L"name.channelBox.playback",
                                        L"name.channelBox.output", L"name.channelBox.virtualRecording"};

}  // namespace

// The span refers to the constant table itself, so it stays valid for the whole run and its length
// follows the table when entries are added.
std::span<const Entry> Entries()
{
    return Table;
}

// Compares the whole id, case included, entry by entry from the top. The returned pointer leads to
// a string literal, so callers may keep it and must not free it. A caller that holds a raw pointer
// has to rule out null before the call, since the view is built from it.
const wchar_t* Find(std::wstring_view id, int language)
{
    for (const Entry& entry : Table) {
        // Language 1 takes the Chinese column; 0, 2 or a negative number takes the English one, so
        // an unexpected language still yields a text.
        if (id == entry.id) return language == LanguageChinese ? entry.chinese : entry.english;
    }
    return nullptr;
}

// Copies the pattern in one pass from left to right and swaps in arguments as it meets them. With
// the arguments "Input 1" and "Output 2", "{1} to {2}" becomes "Input 1 to Output 2". A number may
// occur more than once or in any order, and arguments the pattern doesn't name are ignored. The
// result owns its characters, so the views need to live only until the call returns.
std::wstring Fill(std::wstring_view pattern, std::span<const std::wstring_view> args)
{
    std::wstring text;
    // Only a first estimate; the string grows by itself when the arguments are longer than their
    // placeholders.
    text.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        // npos stands for both cases that are no placeholder: a character other than an opening
        // brace, and a brace that is never closed.
        const size_t close = pattern[i] == L'{' ? pattern.find(L'}', i) : std::wstring_view::npos;
        // Demands one or two characters between the braces. "{}" fails the first test on close;
        // "{12}" has a distance of 3 and passes; "{123}" has 4 and stays as plain text. The limit
        // also keeps n at 99 or below, so it cannot overflow.
        if (close != std::wstring_view::npos && close > i + 1 && close - i <= 3) {
            unsigned n = 0;
            bool digits = true;
            for (size_t k = i + 1; k < close; ++k) {
                if (pattern[k] < L'0' || pattern[k] > L'9') digits = false;
                else n = n * 10 + static_cast<unsigned>(pattern[k] - L'0');
            }
            // The lower bound matters because "{0}" would otherwise index args at n - 1 below
            // zero. With two arguments "{3}" fails the upper bound and remains visible in the
            // result.
            if (digits && n >= 1 && n <= args.size()) {
                text += args[n - 1];
                // Leaves i on the closing brace, and the loop's increment then steps past it. The
                // inserted argument is not scanned again, so a user's channel name that contains
                // "{1}" appears just as typed.
                i = close;
                continue;
            }
        }
        // Copies one character only, even when a brace turned out not to start a placeholder, so
        // the scan resumes right behind it. In "{{1}" the first brace is kept as text and the
        // following "{1}" is still replaced.
        text += pattern[i];
    }
    return text;
}

// Returns an empty string for an unknown id, which a caller cannot tell from an entry with empty
// text; Find makes that difference. When args is left out, placeholders in the entry stay in the
// result: "info.serial" gives "SN: {1}". The arguments may be temporaries of the calling
// expression, because the result holds its own copy of them.
std::wstring Format(std::wstring_view id, int language, std::initializer_list<std::wstring_view> args)
{
    const wchar_t* pattern = Find(id, language);
    if (pattern == nullptr) return {};
    return Fill(pattern, std::span<const std::wstring_view>(args.begin(), args.size()));
}

// The number is shown as given, without adding one, so callers pass it counted from 1.
// VirtualRecording with 6 selects index 3 and gives "Virtual recording 6" in English.
std::wstring ChannelName(Channel channel, unsigned number, int language)
{
    return Format(ChannelIds[static_cast<int>(channel)], language, {std::to_wstring(number)});
}

// Uses a complete phrase per channel kind instead of wrapping the result of ChannelName, and the
// two languages place the channel differently: Playback with 3 gives "Name of playback 3" or "播放 3
// 的名称".
std::wstring ChannelNameBoxName(Channel channel, unsigned number, int language)
{
    return Format(ChannelBoxIds[static_cast<int>(channel)], language, {std::to_wstring(number)});
}

// Composes in two steps: the channel's name in the language first, then that name as {1} of the
// meter phrase. Input, 1 and "Vocal" give "Input 1", then "Input 1 level, Vocal".
std::wstring MeterName(Channel channel, unsigned number, std::wstring_view userName, int language)
{
    const std::wstring name = ChannelName(channel, number, language);
    // An empty user name needs the shorter entry; the longer one would end in a comma with nothing
    // after it.
    return userName.empty() ? Format(L"name.meter", language, {name})
                            : Format(L"name.meterNamed", language, {name, userName});
}

// Inserts both names as they come, so the caller must already have them in the same language as
// the one passed here.
std::wstring CellName(std::wstring_view source, std::wstring_view destination, int language)
{
    return Format(L"name.cell", language, {source, destination});
}

// The level is a plain number, since the entry itself adds the percent sign: 100 becomes "level
// 100 %". No range is enforced, so 150 would be announced as "150 %".
std::wstring NodeName(std::wstring_view source, std::wstring_view destination, unsigned level, int language)
{
    return Format(L"name.node", language, {source, destination, std::to_wstring(level)});
}

}  // namespace texts
