package com.qorvex;

import java.lang.reflect.Constructor;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;

/**
 * The Java side of a native object, found by the instance key that every call passes first. A peer class declares both
 * creators, which the native constructor calls in turn, so neither may call a native method:
 *
 * <pre>
 * public static Object createNativeStatic(long handle, String key) {
 *     return obtain(QXPermission.class, handle, key);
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

    /**
     * The peer of that key, made by the first call. It takes no factory, because peers are made during the launch, and
     * a process's first lambda costs tens of milliseconds.
     */
    protected static synchronized <T extends Peer> T obtain(Class<T> type, long handle, String key) {
        if (peers.containsKey(key)) return find(type, key);
        try {
            Constructor<T> constructor = type.getDeclaredConstructor();
            constructor.setAccessible(true);
            Peer peer = constructor.newInstance();
            peer.handle = handle;
            peers.put(key, peer);
            return type.cast(peer);
        } catch (ReflectiveOperationException e) {
            throw new IllegalStateException("Cannot make a peer of " + type, e);
        }
    }

    /** An unknown key throws, which the native caller logs and takes as the default result. */
    protected static <T extends Peer> T find(Class<T> type, String key) {
        Peer peer = peers.get(key);
        if (peer == null) throw new IllegalArgumentException("No peer has the key " + key);
        return type.cast(peer);
    }
}
