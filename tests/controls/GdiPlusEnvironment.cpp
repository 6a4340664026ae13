// GDI+ for the whole test process, as the program's entry starts it.
#include <gtest/gtest.h>

#include <memory>

#include "toolkit/render/CGdiPlusSession.h"

namespace {

class GdiPlusEnvironment : public ::testing::Environment {
public:
    void SetUp() override { m_session = std::make_unique<CGdiPlusSession>(); }
    void TearDown() override { m_session.reset(); }

private:
    std::unique_ptr<CGdiPlusSession> m_session;
};

const auto* const kGdiPlus = ::testing::AddGlobalTestEnvironment(new GdiPlusEnvironment);

}  // namespace
