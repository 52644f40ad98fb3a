/*
 * Keeps one GL texture for an image, clamped at its edges with a single level, and fills it anew
 * from pixmaps. Before the pixels change or the name is deleted, the batch, while it still exists,
 * is asked to Release the texture, so quads already queued with it are drawn first.
 */
#include "platform/gui/gl_texture.h"

#include <string>

#include "platform/gui/gl_quad_batch.h"
#include "platform/program.h"

namespace platform::gui {

GlTexture::GlTexture(std::weak_ptr<QuadBatch> batch, bool filtered) : batch_(std::move(batch)) {
  const GLint filter = filtered ? GL_LINEAR : GL_NEAREST;
  glGenTextures(1, &name_);
  glBindTexture(GL_TEXTURE_2D, name_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Only level 0 is ever uploaded, so the texture is complete without mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
}

GlTexture::~GlTexture() {
  // Without its batch the context is gone, and the texture with it.
  if (const auto batch = batch_.lock()) {
    batch->Release(*this);
    glDeleteTextures(1, &name_);
  }
}

void GlTexture::Upload(const Pixmap& pixmap) {
  if (const auto batch = batch_.lock()) batch->Release(*this);
  // Drains older errors, so that the check after the upload sees only its own.
  while (glGetError() != GL_NO_ERROR) {
  }
  glBindTexture(GL_TEXTURE_2D, name_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Row length is in pixels, at 4 bytes each: a pitch of 1024 bytes gives 256, so at width 250 six
  // padding pixels end each row.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, pixmap.pitch / 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixmap.width, pixmap.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixmap.bytes.data());
  if (glGetError() == GL_OUT_OF_MEMORY) {
    RaiseRuntimeError("the graphics system has no memory for an image of " + std::to_string(pixmap.width) + " x " +
                      std::to_string(pixmap.height) + " pixels");
  }
  // Reached only after a successful upload, since a failed one ends the program.
  width_ = pixmap.width;
  height_ = pixmap.height;
}

}  // namespace platform::gui
