// See PanelTestSupport.h.
#include "tests/panel/PanelTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "data/DataFolder.h"

namespace panel_testing {

namespace {

// Turns the simulated device's journal into small comparable values and drives the panel's window
// with messages. The journal readers keep the order of arrival, so tests can compare whole
// sequences. Mouse and key helpers use SendMessage, which returns once the window has handled the
// message. LivePanel owns the harness, and its Open must succeed before the input helpers have a
// window to act on. AwaitReadBack relies on StepUntil to stop directly after the awaited request.
std::vector<VendorRequest> VendorRequests(const vqt7sim::SimControl& sim, std::uint32_t function)
{
    std::vector<VendorRequest> requests;
    for (const vqt7sim::JournalEntry& entry : sim.Journal(function)) {
        requests.push_back({static_cast<std::uint16_t>(entry.target), static_cast<std::uint16_t>(entry.channel),
                            entry.data[0]});
    }
    return requests;
}

// x goes into the low word and y into the high word, each cut to 16 bits.
LPARAM PointParam(POINT pt)
{
    return MAKELPARAM(pt.x, pt.y);
}

}  // namespace

// GoogleTest finds this overload through the argument's namespace when a comparison fails. The
// data is cast to int because a uint8_t would print as a character.
void PrintTo(const VendorRequest& request, std::ostream* out)
{
    *out << "{selector " << request.selector << ", channel 0x" << std::hex << request.channelWord << ", data "
         << std::dec << int(request.data) << "}";
}

void PrintTo(const CrosspointWrite& write, std::ostream* out)
{
    *out << "{address 0x" << std::hex << write.address << ", gain 0x" << write.gain << std::dec << "}";
}

// Volume byte 20 stands for position 228 - 20 = 208, and gain byte 0xFF for step 0. The last entry
// is the request AwaitReadBack waits for, so the two must change together.
std::vector<VendorRequest> FactoryReadBack()
{
    return {{2, 0x0001, 0}, {1, 0x0101, 0}, {1, 0x0001, 0},    {1, 0x0003, 0},
            {4, 0x0001, 0}, {0, 0x0101, 0xFF}, {0, 0x0001, 20}, {0, 0x0003, 20}};
}

std::vector<VendorRequest> FrontPanelWrites(const vqt7sim::SimControl& sim)
{
    return VendorRequests(sim, vqt7sim::FnClassVendorRequestOut);
}

std::vector<VendorRequest> FrontPanelReads(const vqt7sim::SimControl& sim)
{
    return VendorRequests(sim, vqt7sim::FnClassVendorRequestIn);
}

std::vector<CrosspointWrite> CrosspointWrites(const vqt7sim::SimControl& sim)
{
    std::vector<CrosspointWrite> writes;
    for (const vqt7sim::JournalEntry& entry : sim.Journal(vqt7sim::FnSetDspProperty)) {
        // The journal entry's request holds the property id, so other property writes, such as the
        // metering switch, are passed over.
        if (entry.request != vqt7sim::PropCrosspointGain) continue;
        // The gain follows three 4-byte fields, hence offset 12; memcpy reads it without any
        // demand on alignment.
        std::uint32_t gain = 0;
        // The record as sent: tag, id, address, gain.
        std::memcpy(&gain, entry.data + 12, sizeof gain);
        writes.push_back({entry.target, gain});
    }
    return writes;
}

std::size_t DspReads(const vqt7sim::SimControl& sim, std::uint32_t property)
{
    std::size_t count = 0;
    for (const vqt7sim::JournalEntry& entry : sim.Journal(vqt7sim::FnGetDspProperty)) {
        if (entry.request == property) ++count;
    }
    return count;
}

// The condition is tested before the first message and before the deadline, so one that already
// holds returns true without dispatching anything, even with a zero timeout.
bool StepUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        MSG msg;
        // With an empty queue the loop sleeps for at most 5 ms, so a condition changed by another
        // thread is still noticed.
        if (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // A quit message is taken off the queue and dropped, so it does not end the wait.
            if (msg.message == WM_QUIT) continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        } else {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        }
    }
    return true;
}

// Six is tried for every family, and names the skin lacks are left out. A null frame gives an
// empty list.
std::vector<NamedMeter> Meters(MainFrame* frame)
{
    std::vector<NamedMeter> meters;
    for (const wchar_t* family : {L"levelmeterDI%u", L"levelmeterSO%u", L"levelmeterDO%u", L"levelmeterVI%u"}) {
        for (unsigned n = 1; n <= 6; ++n) {
            wchar_t name[32];
            std::swprintf(name, std::size(name), family, n);
            if (auto* meter = Find<CLevelMeterUI>(frame, name)) meters.push_back({name, meter});
        }
    }
    return meters;
}

POINT Centre(const CControlUI* control)
{
    const RECT& rc = control->GetPos();
    return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

PaintPasses WatchPaints(CPaintManagerUI& pm, const std::function<bool(int passes)>& until,
                        std::chrono::milliseconds timeout)
{
    PaintPasses seen;
    // Starting from the present count leaves out passes painted before the call.
    int count = pm.GetPaintCount();
    testing_support::PumpUntil(
        [&] {
            if (pm.GetPaintCount() != count) {
                count = pm.GetPaintCount();
                ++seen.passes;
                const std::vector<RECT>& last = pm.GetLastPaintRects();
                seen.pieces.insert(seen.pieces.end(), last.begin(), last.end());
            }
            return until(seen.passes);
        },
        timeout);
    // The result of the wait is not passed on: after a timeout the caller gets whatever was
    // gathered and must check passes itself.
    return seen;
}

void MoveTo(HWND window, POINT pt)
{
    ::SendMessageW(window, WM_MOUSEMOVE, 0, PointParam(pt));
}

void Click(HWND window, POINT pt)
{
    // The move comes first so that the window has seen the pointer at this point before the button
    // goes down.
    MoveTo(window, pt);
    ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(pt));
    ::SendMessageW(window, WM_LBUTTONUP, 0, PointParam(pt));
}

void Click(HWND window, const CControlUI* control)
{
    Click(window, Centre(control));
}

void Wheel(HWND window, POINT pt, bool towardsUser)
{
    MoveTo(window, pt);
    // WM_MOUSEWHEEL carries screen coordinates, unlike the move before it, so the point is
    // converted on a copy.
    POINT screen = pt;
    ::ClientToScreen(window, &screen);
    const short delta = towardsUser ? -WHEEL_DELTA : WHEEL_DELTA;
    ::SendMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(screen.x, screen.y));
}

void Type(const std::wstring& text)
{
    // The focus is asked for again at each character, since handling one may move it.
    for (wchar_t c : text) ::SendMessageW(::GetFocus(), WM_CHAR, c, 1);
}

void PressKey(WORD key)
{
    // The focus is read once, so the key-up reaches the same window even if the key-down moves the
    // focus.
    HWND focus = ::GetFocus();
    ::SendMessageW(focus, WM_KEYDOWN, key, 1);
    ::SendMessageW(focus, WM_KEYUP, key, 0xC0000001);
}

std::wstring DataFile(const wchar_t* name)
{
    return DataFilePath(name);
}

void RemoveDataFile(const wchar_t* name)
{
    ::DeleteFileW(DataFile(name).c_str());
}

// A file that cannot be opened gives an empty vector, just as an empty file does. Binary mode
// keeps line-end bytes unchanged.
std::vector<std::uint8_t> ReadDataFile(const wchar_t* name)
{
    std::ifstream in(std::filesystem::path(DataFile(name)), std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

LivePanel::LivePanel() = default;

// Close() calls the same Exit, so Exit can run a second time here.
LivePanel::~LivePanel()
{
    harness_.Exit();
}

bool LivePanel::Open()
{
    if (harness_.Create(true) == nullptr) return false;
    // The frame is checked for null on each round before its refresh state is asked for.
    return testing_support::PumpUntil([this] { return Frame() != nullptr && Frame()->RefreshRunning(); }, 10s);
}

bool LivePanel::AwaitReadBack(std::chrono::milliseconds timeout)
{
    const std::vector<vqt7sim::JournalEntry> before = Sim().Journal();
    // Only entries after this sequence number count; otherwise a read-back already in the journal
    // would end the wait at once. With an empty journal, any sequence above 0 counts.
    const std::uint64_t mark = before.empty() ? 0 : before.back().sequence;
    // The read-back's last request is the volume of outputs 3/4.
    return StepUntil(
        [&] {
            for (const vqt7sim::JournalEntry& entry : Sim().Journal(vqt7sim::FnClassVendorRequestIn)) {
                if (entry.sequence > mark && entry.target == 0 && entry.channel == 0x0003) return true;
            }
            return false;
        },
        timeout);
}

}  // namespace panel_testing
