#pragma once

#include <memory>

#include "platform/drawing_layer.h"

// The soft white disc drawn for every atom: 2 x radius pixels square, alpha
// 255 x cos(90 deg x d / radius)^exponent inside the radius, 0 outside.
// nullptr when the drawing layer cannot make an image of that size.
std::unique_ptr<platform::Image> MakeAtomImage(platform::DrawingLayer& drawing, int radius, float exponent);
