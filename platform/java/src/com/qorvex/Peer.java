package com.qorvex;

import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;
import java.util.function.Supplier;

/**
 * The Java side of a native object, found by the instance key that every call passes first. A peer class declares both
 * creators, which the native constructor calls in turn, so neither may call a native method:
 *
 * <pre>
 * public static Object createNativeStatic(long handle, String key) {
 *     return obtain(QXPermission.class, handle, key, QXPermission::new);
 * }
 *
 * public static Object createNative(long handle, String key) {
 *     return createNativeStatic(handle, key);
 * }
 * </pre>
 */
public abstract class Peer {
    private static final Map<String, Peer> peers = new ConcurrentHashMap<>();

    private long handle;

    /** The native object's address, which native methods take back. It is 0 inside the peer's constructor. */
    protected final long handle() {
        return handle;
    }

    /** The peer of that key, made by the first call. */
    protected static <T extends Peer> T obtain(Class<T> type, long handle, String key, Supplier<T> constructor) {
        return type.cast(peers.computeIfAbsent(key, unused -> {
            Peer peer = constructor.get();
            peer.handle = handle;
            return peer;
        }));
    }

    /** An unknown key throws, which the native caller logs and takes as the default result. */
    protected static <T extends Peer> T find(Class<T> type, String key) {
        Peer peer = peers.get(key);
        if (peer == null) throw new IllegalArgumentException("No peer has the key " + key);
        return type.cast(peer);
    }
}
