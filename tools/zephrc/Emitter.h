#pragma once
// Writes the C++ source that carries a module's resources.
#include <string>
#include <vector>

#include "ResourceSet.h"

namespace zephrc {

// The source defines the byte arrays and the exported, zero-terminated
// directory `ZephResourceDirectory` that platform/win (Resource.cpp) reads.
std::string EmitSource(const std::vector<Resource>& resources, const std::vector<std::string>& sources);

}  // namespace zephrc
