/*
 * Gives the test build's hook its single definition.
 */
#include "missions/file_test_hooks.hpp"

namespace hw::test_hooks {

#ifdef HANGARWRIGHT_TEST_HOOKS
// Starts empty, so hooked() returns 0 until one is assigned.
std::function<int(FileStep, std::string_view)> before_file_step;
#endif

}  // namespace hw::test_hooks
