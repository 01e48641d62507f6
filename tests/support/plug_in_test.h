#pragma once

#include "support/controls.h"
#include "support/dialog_driver.h"
#include "support/external_tools.h"
#include "support/pdf_builder.h"
#include "support/printers.h"
#include "support/workbench.h"

#include <gmock/gmock.h>

/// A test in front of the viewer with the plug-in. It fails on any dialog that it did not expect.
class PlugInTest : public testing::Test {
protected:
    void TearDown() override { EXPECT_THAT(dialogs.TakeComplaints(), testing::IsEmpty()); }

    DialogDriver dialogs;
    Workbench bench;
};
