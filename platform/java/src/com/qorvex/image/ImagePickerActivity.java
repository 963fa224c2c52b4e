package com.qorvex.image;

import com.qorvex.QXFileManager;
import com.qorvex.host.Host;
import java.awt.image.BufferedImage;
import java.io.File;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.util.List;
import java.util.function.UnaryOperator;

/** One pick, from the file chooser to its one answer. A file that cannot be read or cached counts as cancelled. */
final class ImagePickerActivity {
    private static final List<String> EXTENSIONS = List.of("jpg", "jpeg", "png", "gif", "bmp");

    private final long callback;
    private final long user;
    private final String cachePath;

    ImagePickerActivity(long callback, long user, String cachePath) {
        this.callback = callback;
        this.user = user;
        this.cachePath = cachePath == null ? "" : cachePath;
    }

    /** {@code prepare} turns the chosen picture into the one that is handed over. It runs on a thread of its own. */
    void start(UnaryOperator<BufferedImage> prepare) {
        Host.chooseFile(Host.language().equals("ko") ? "사진 선택" : "Choose a Picture", EXTENSIONS, file -> {
            if (file == null) {
                cancel();
                return;
            }
            Thread worker = new Thread(() -> load(file, prepare), "ImagePicker");
            worker.setDaemon(true);
            worker.start();
        });
    }

    void cancel() {
        onImagePickCancelled(callback, user);
    }

    private void load(File file, UnaryOperator<BufferedImage> prepare) {
        BufferedImage picture;
        byte[] pixels;
        try (InputStream source = new FileInputStream(file)) {
            picture = prepare.apply(Pictures.decode(source));
            pixels = Pictures.pixelsOf(picture);
            if (!cachePath.isEmpty()) cache(picture);
        } catch (IOException | RuntimeException | OutOfMemoryError error) {
            Host.warn("ImagePicker", "Could not take the picture: " + error);
            cancel();
            return;
        }
        onImagePicked(callback, user, pixels, picture.getWidth(), picture.getHeight());
    }

    private void cache(BufferedImage picture) throws IOException {
        File file = new File(cachePath).getAbsoluteFile();
        if (!QXFileManager.makeFolders(file.getParentFile().toPath()))
            throw new IOException("cannot make the folder of " + file);
        if (!Host.replaceFile(file, Pictures.jpegOf(picture))) throw new IOException("cannot write " + file);
    }

    private static native void onImagePicked(long callback, long user, byte[] pixels, int width, int height);

    private static native void onImagePickCancelled(long callback, long user);
}
