using System;
using System.Collections.Generic;

namespace UprightPeer
{
    public static class Specimens
    {
        public static Specimen Build()
        {
            var shared = new Leaf { Number = 1, Name = "shared" };
            var chain = new Leaf { Number = 2, Name = "head", Next = new Leaf { Number = 3, Next = shared } };
            string text = "Gr\u00fc\u00dfe " + 42;
            return new Specimen {
                Flag = true, Byte = 255, SByte = -128, Letter = '\u00e9', Short = short.MinValue, UShort = ushort.MaxValue,
                Int = int.MinValue, UInt = uint.MaxValue, Long = long.MinValue, ULong = ulong.MaxValue,
                Single = -0.5f, Double = Math.PI, Money = -79228162514264337593543950335m,
                Span = TimeSpan.FromMilliseconds(-1234.5), When = new DateTime(2024, 2, 29, 23, 59, 58, DateTimeKind.Utc),
                Text = text, SameText = text, Boxed = 2.5, Nothing = null, First = chain, Again = shared,
                Objects = new object[] { 7, "seven", shared, null, 7L, 'x', true },
                Strings = new string[] { "a", null, null, text, "" },
                Ints = new int[] { 1, -2, int.MaxValue }, Doubles = new double[] { double.NaN, double.NegativeInfinity, -0.0 },
                Jagged = new int[][] { new int[] { 1, 2 }, null, new int[0] },
                Leaves = new Leaf[] { shared, null, chain }, LeafRows = new Leaf[][] { new Leaf[] { shared }, null },
                ManyNulls = new object[700], IntList = new List<int> { 5, 6, 7 }, StringList = new List<string> { "q", null },
            };
        }
    }
}
