#pragma once
// A port on loopback with nothing listening on it: connections to it are refused at once.
namespace TestSupport {

int ClosedPort();

} // namespace TestSupport
