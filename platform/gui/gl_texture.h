#pragma once

#include <epoxy/gl.h>

#include <memory>

#include "platform/drawing_layer.h"

namespace platform::gui {

class QuadBatch;

// An image frame's pixels on the graphics side, sampled bilinearly or at the
// nearest texel, with the outermost texels repeated beyond the edges.
class GlTexture final : public ImageTexture {
 public:
  // `batch` draws with the texture; it lives only as long as the context does.
  GlTexture(std::weak_ptr<QuadBatch> batch, bool filtered);
  ~GlTexture() override;
  GlTexture(const GlTexture&) = delete;
  GlTexture& operator=(const GlTexture&) = delete;

  // Builds the texture anew from the pixmap, after the quads drawn with its old
  // pixels. The program ends with a message when the graphics system has no
  // memory for it.
  void Upload(const Pixmap& pixmap);

  GLuint name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  std::weak_ptr<QuadBatch> batch_;
  GLuint name_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace platform::gui
