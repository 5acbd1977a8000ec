#include "support/WidgetTestEnvironment.h"

namespace {

[[maybe_unused]] testing::Environment* const environment = testing::AddGlobalTestEnvironment(
    new plovermarch::test::WidgetTestEnvironment("plovermarch_ui_tests"));

}  // namespace
