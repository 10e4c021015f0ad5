#include "guide/page_context.h"

#include "guide/page_paths.h"

namespace cratera {

PageContext::PageContext() {
  imageLoader = [this](const std::string& path) {
    FileReference file;
    file.path = PageFilePath(root, path);
    return LoadImageObject(file);
  };
}

const ImageObject* PageImage(PageContext& context, const std::string& path) {
  // Only the most recent page image is held; placing it again does not decode it again.
  if (path != context.pageImagePath || context.pageImage == nullptr) {
    context.pageImage.reset();
    if (context.imageLoader) context.pageImage = context.imageLoader(path);
    context.pageImagePath = path;
  }
  const ImageObject* image = context.pageImage.get();
  return image != nullptr && image->record.pixels != nullptr ? image : nullptr;
}

}  // namespace cratera
