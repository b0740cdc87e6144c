#pragma once
// Registers every engine module's components under the names scene files use: the one call
// for a program or test that wants the whole engine. Each module also has its own.

namespace engine {

void registerEngineTypes();  // safe to call more than once

}  // namespace engine
