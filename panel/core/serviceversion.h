#pragma once

#include <QString>

// Whether the service reported a version other than the panel's own, compared
// without regard to case. A version not reported yet is no verdict: its reply
// may only be late.
bool serviceVersionDiffers(const QString& reported);
