#pragma once
// A mount namespace of the test process alone, so that a test may mount small
// file systems (a full disk, a read-only folder, a /dev/shm of its own)
// without anyone else seeing them. As root it is a plain mount namespace,
// otherwise one inside a user namespace that maps the user to root.

#include <QString>

namespace lw::test {

// Enters the namespace and makes every mount in it private. Call it first in
// main(), while one thread runs: a namespace cannot be entered later. Returns
// why it could not be made; empty when it was.
QString Enter_Private_Mount_Namespace();

// Mounts an empty tmpfs of 1 MB on /dev/shm, after Enter_Private_Mount_Namespace
// succeeded. Returns why it could not; empty when it did.
QString Mount_Private_Shm();

} // namespace lw::test
