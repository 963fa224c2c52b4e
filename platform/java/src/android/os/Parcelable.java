package android.os;

/** Marks what an intent can carry. Nothing leaves the process on a desktop, so nothing is ever flattened. */
public interface Parcelable {}
