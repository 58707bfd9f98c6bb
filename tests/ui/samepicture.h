// Whether two pictures are the same, pixel for pixel (colours and transparency).
#pragma once

#include <gtest/gtest.h>
#include <wx/image.h>

#include <algorithm>
#include <cstddef>

// The checks build on each other: the buffers are compared only once both pictures are known to
// exist and to have equal sizes.
inline ::testing::AssertionResult SamePicture(const wxImage& a, const wxImage& b) {
  if (!a.IsOk() || !b.IsOk()) return ::testing::AssertionFailure() << "a picture is missing";
  if (a.GetSize() != b.GetSize()) return ::testing::AssertionFailure() << "the sizes differ";
  if (a.HasAlpha() != b.HasAlpha()) return ::testing::AssertionFailure() << "one picture has transparency";
  const size_t n = static_cast<size_t>(a.GetWidth()) * static_cast<size_t>(a.GetHeight());
  // Three bytes a pixel: 4 x 2 pixels give n = 8 and 24 bytes.
  if (!std::equal(a.GetData(), a.GetData() + 3 * n, b.GetData()))
    return ::testing::AssertionFailure() << "the colours differ";
  // Asking a is enough, as both agree on transparency by now; it takes one byte a pixel.
  if (a.HasAlpha() && !std::equal(a.GetAlpha(), a.GetAlpha() + n, b.GetAlpha()))
    return ::testing::AssertionFailure() << "the transparency differs";
  return ::testing::AssertionSuccess();
}
