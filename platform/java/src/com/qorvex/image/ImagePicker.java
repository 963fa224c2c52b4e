package com.qorvex.image;

import com.qorvex.host.Host;

/**
 * Starts a pick and returns at once. {@code callback} and {@code user} go back to the native side with the answer. The
 * picture is scaled down to fit width x height, and written as a JPEG file to the path unless that is empty.
 */
public final class ImagePicker {
    private ImagePicker() {}

    /** Journal: "pickFromAlbum PATH WIDTH HEIGHT KEEPS_ASPECT". */
    public static void pickFromAlbum(
            long callback, long user, String path, int width, int height, boolean keepsAspect) {
        Host.record("pickFromAlbum", path, width, height, keepsAspect);
        new ImagePickerActivity(callback, user, path).start(
                picture -> Pictures.fitted(picture, width, height, keepsAspect));
    }

    /** Editing keeps the picture's middle, in the proportions of the size. Journal: as above, by this name. */
    public static void pickFromEditAlbum(
            long callback, long user, String path, int width, int height, boolean keepsAspect) {
        Host.record("pickFromEditAlbum", path, width, height, keepsAspect);
        new ImagePickerActivity(callback, user, path).start(picture -> Pictures.fitted(
                width > 0 && height > 0 ? Pictures.cropped(picture, width, height) : picture,
                width, height, keepsAspect));
    }

    /** A desktop offers the app no camera. */
    public static boolean hasCamera() {
        return false;
    }

    public static boolean hasFrontCamera() {
        return false;
    }

    /** With no camera to open, the pick is cancelled. */
    public static void pickFromCamera(
            long callback, long user, int width, int height, boolean keepsAspect, boolean front) {
        new ImagePickerActivity(callback, user, "").cancel();
    }
}
