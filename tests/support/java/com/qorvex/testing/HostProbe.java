package com.qorvex.testing;

import com.qorvex.host.Host;
import java.util.List;

/** Uses the host from a thread of its own, as the Java half's workers do. */
public final class HostProbe {
    private HostProbe() {}

    /** Shows the text in a dialog, and writes the answer to the journal. */
    public static void ask(String text) throws InterruptedException {
        onWorker(() -> Host.showDialog("Title", text, List.of("취소", "OK"), List.of(new Host.Input("Name", text)),
                (button, inputs) -> Host.record("answer", button, inputs[0], isOnRenderingThread())));
    }

    public static void chooseFile() throws InterruptedException {
        onWorker(() -> Host.chooseFile("Pick", List.of("png"), file -> Host.record("chosen", file)));
    }

    public static void postThree() throws InterruptedException {
        onWorker(() -> {
            Host.runOnRenderingThread(() -> Host.record("first", isOnRenderingThread()));
            Host.runOnRenderingThread(() -> { throw new IllegalStateException("as asked"); });
            Host.runOnRenderingThread(() -> Host.record("third", isOnRenderingThread()));
        });
    }

    public static void recordFacts(String settingPath) throws InterruptedException {
        onWorker(() -> Host.record("facts", Host.language(), Host.setting(settingPath), Host.dataDirectory()));
    }

    private static boolean isOnRenderingThread() {
        return Thread.currentThread().getName().equals("main");
    }

    private static void onWorker(Runnable work) throws InterruptedException {
        Thread worker = new Thread(work);
        worker.start();
        worker.join();
    }
}
