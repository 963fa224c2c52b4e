# A soft click: two wooden partials that die away within a tenth of a second. Prints a 16-bit mono WAV file.
use strict;
use warnings;

my $rate = 44100;
my $turn = 8 * atan2(1, 1);
my $samples = '';
for my $index (0 .. $rate * 0.09) {
    my $time = $index / $rate;
    my $attack = 1 - exp(-$time / 0.0006);
    my $body = sin($turn * 740 * $time) * exp(-$time / 0.013);
    my $tick = sin($turn * 1930 * $time) * exp(-$time / 0.004);
    $samples .= pack 's<', 32767 * $attack * (0.3 * $body + 0.12 * $tick);
}

binmode STDOUT;
print pack('A4 V A4', 'RIFF', 36 + length $samples, 'WAVE');
print pack('A4 V v v V V v v', 'fmt ', 16, 1, 1, $rate, 2 * $rate, 2, 16);
print pack('A4 V/a', 'data', $samples);
