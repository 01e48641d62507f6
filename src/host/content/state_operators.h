// What the operators for colours and line attributes do to a state.
#pragma once

#include "host/content/state.h"

namespace host {

class Resources;
struct Operands;

/// The initial colour of the space that a name stands for. A missing resource gives a space of no family.
SharedColor InitialColor(const std::string& spaceName, const Resources& resources);
/// A colour in a device space.
SharedColor DeviceColor(std::string_view family, const Operands& operands);
/// Another colour in the space of the current one, which is null while it is inherited.
SharedColor ChangedColor(const Color* current, const Operands& operands, const Resources& resources);

std::shared_ptr<const DashPattern> DashOf(const Operands& operands);

/// Saturates, and drops the fraction.
std::int32_t WholeNumber(float number);

/// Does nothing when the resources lack it.
void ApplyExtGState(Style& style, const std::string& name, const Resources& resources);

} // namespace host
