// The page's own versions of emscripten library functions, linked after emscripten's own.
mergeInto(LibraryManager.library, {
  // The drawing buffer follows the device's pixel ratio up to 2: a phone at 3 would fill 2.25
  // times the pixels for a sharpness few eyes see at arm's length, in battery and heat.
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio === 'number' && devicePixelRatio) || 1.0;
    return Math.min(ratio, 2.0);
  },
});
