package com.qorvex.image;

import java.awt.Color;
import java.awt.Graphics2D;
import java.awt.RenderingHints;
import java.awt.image.BufferedImage;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.nio.ByteBuffer;
import java.util.Iterator;
import javax.imageio.ImageIO;
import javax.imageio.ImageReadParam;
import javax.imageio.ImageReader;
import javax.imageio.stream.ImageInputStream;
import javax.imageio.stream.ImageOutputStream;
import javax.imageio.stream.MemoryCacheImageInputStream;
import javax.imageio.stream.MemoryCacheImageOutputStream;

/** Decodes, scales and encodes pictures. Any thread may call it. */
public final class Pictures {
    /** What the heap can hold together with the copy for the native side. */
    private static final double MAX_PIXELS = 16e6;

    private static final int BYTES_PER_PIXEL = 4;

    private Pictures() {}

    /** A picture too large for the heap is thinned out as it is read. */
    public static BufferedImage decode(InputStream source) throws IOException {
        try (ImageInputStream input = new MemoryCacheImageInputStream(source)) {
            Iterator<ImageReader> readers = ImageIO.getImageReaders(input);
            if (!readers.hasNext()) throw new IOException("not a picture");
            ImageReader reader = readers.next();
            try {
                reader.setInput(input, true, true);
                int step = (int) Math.ceil(Math.sqrt((double) reader.getWidth(0) * reader.getHeight(0) / MAX_PIXELS));
                ImageReadParam options = reader.getDefaultReadParam();
                options.setSourceSubsampling(step, step, 0, 0);
                return reader.read(0, options);
            } finally {
                reader.dispose();
            }
        }
    }

    /** Red, green, blue and alpha, not premultiplied, from the top row down. */
    public static byte[] pixelsOf(BufferedImage picture) {
        int width = picture.getWidth();
        ByteBuffer pixels = ByteBuffer.allocate(width * picture.getHeight() * BYTES_PER_PIXEL);
        int[] row = new int[width];
        for (int y = 0; y < picture.getHeight(); y++) {
            // Drawn, because getRGB would brighten a grey picture by taking it for linear.
            redrawn(picture.getSubimage(0, y, width, 1), width, 1).getRGB(0, 0, width, 1, row, 0, width);
            for (int argb : row) pixels.putInt(Integer.rotateLeft(argb, Byte.SIZE));
        }
        return pixels.array();
    }

    /** The largest middle part that has the proportions of width x height. */
    static BufferedImage cropped(BufferedImage picture, int width, int height) {
        double scale = Math.min((double) picture.getWidth() / width, (double) picture.getHeight() / height);
        int keptWidth = side(width * scale);
        int keptHeight = side(height * scale);
        return picture.getSubimage(
                (picture.getWidth() - keptWidth) / 2, (picture.getHeight() - keptHeight) / 2, keptWidth, keptHeight);
    }

    /** Never enlarges. A limit that is not positive is no limit. */
    static BufferedImage fitted(BufferedImage picture, int maxWidth, int maxHeight, boolean keepsAspect) {
        double across = maxWidth > 0 ? Math.min((double) maxWidth / picture.getWidth(), 1) : 1;
        double down = maxHeight > 0 ? Math.min((double) maxHeight / picture.getHeight(), 1) : 1;
        int width = side(picture.getWidth() * (keepsAspect ? Math.min(across, down) : across));
        int height = side(picture.getHeight() * (keepsAspect ? Math.min(across, down) : down));

        // At most by half at a time: a larger step would skip pixels.
        BufferedImage result = picture;
        while (result.getWidth() > width || result.getHeight() > height) {
            result = redrawn(result, Math.max(result.getWidth() / 2, width), Math.max(result.getHeight() / 2, height));
        }
        return result;
    }

    /** What is transparent becomes white. */
    static byte[] jpegOf(BufferedImage picture) throws IOException {
        BufferedImage opaque = new BufferedImage(picture.getWidth(), picture.getHeight(), BufferedImage.TYPE_INT_RGB);
        Graphics2D canvas = opaque.createGraphics();
        canvas.drawImage(picture, 0, 0, Color.WHITE, null);
        canvas.dispose();

        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        try (ImageOutputStream output = new MemoryCacheImageOutputStream(bytes)) {
            if (!ImageIO.write(opaque, "jpeg", output)) throw new IOException("no JPEG encoder");
        }
        return bytes.toByteArray();
    }

    private static BufferedImage redrawn(BufferedImage picture, int width, int height) {
        BufferedImage result = new BufferedImage(width, height, BufferedImage.TYPE_INT_ARGB);
        Graphics2D canvas = result.createGraphics();
        canvas.setRenderingHint(RenderingHints.KEY_INTERPOLATION, RenderingHints.VALUE_INTERPOLATION_BILINEAR);
        canvas.drawImage(picture, 0, 0, width, height, null);
        canvas.dispose();
        return result;
    }

    private static int side(double length) {
        return Math.max((int) Math.round(length), 1);
    }
}
